/*
 * Builds an extract as text: each call to Node, Way or Relation appends one element to a shared
 * body and returns the object, so calls can be chained. Text puts the root element around the
 * body, and Bytes gives the same as raw bytes. Elements stand in the order of the calls, and
 * references are not checked, so a test can name nodes that do not exist. Values go in as given
 * and must already be valid inside an XML attribute.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// Writes small OpenStreetMap XML extracts for tests, node by node and way by way.
class COsmText {
 public:
  using Tags = std::vector<std::pair<std::string, std::string>>;

  // Positions given as text let a test write one that is out of range.
  COsmText& Node(long long id, const std::string& lat, const std::string& lon,
                 const Tags& tags = {}) {
    body += "<node id=\"" + std::to_string(id) + "\" lat=\"" + lat + "\" lon=\"" + lon + "\">" +
            TagText(tags) + "</node>\n";
    return *this;
  }
  COsmText& Node(long long id, double lat, double lon, const Tags& tags = {}) {
    return Node(id, Number(lat), Number(lon), tags);
  }
  COsmText& Way(long long id, const std::vector<long long>& nodes, const Tags& tags = {}) {
    body += "<way id=\"" + std::to_string(id) + "\">";
    for (const long long n : nodes) body += "<nd ref=\"" + std::to_string(n) + "\"/>";
    body += TagText(tags) + "</way>\n";
    return *this;
  }
  // Members as (type, ref, role).
  COsmText& Relation(long long id,
                     const std::vector<std::tuple<std::string, long long, std::string>>& members,
                     const Tags& tags = {}) {
    body += "<relation id=\"" + std::to_string(id) + "\">";
    for (const auto& [type, ref, role] : members) {
      body += "<member type=\"" + type + "\" ref=\"" + std::to_string(ref) + "\" role=\"" + role +
              "\"/>";
    }
    body += TagText(tags) + "</relation>\n";
    return *this;
  }

  std::string Text() const { return "<osm version=\"0.6\">\n" + body + "</osm>\n"; }
  std::vector<std::uint8_t> Bytes() const {
    const std::string text = Text();
    return {text.begin(), text.end()};
  }

 private:
  // Seven fixed decimals, never an exponent: 47.2 becomes 47.2000000.
  static std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7f", value);
    return text;
  }
  static std::string TagText(const Tags& tags) {
    std::string text;
    for (const auto& [k, v] : tags) text += "<tag k=\"" + k + "\" v=\"" + v + "\"/>";
    return text;
  }

  std::string body;
};
