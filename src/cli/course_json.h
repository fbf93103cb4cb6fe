#pragma once

#include <nlohmann/json.hpp>

class CCourse;

// The course as canonical JSON: every value as held in memory.
nlohmann::json CourseToJson(const CCourse& course);
