#pragma once

#include <cstdint>

class CXmlPullParser;

// How the markers of a course in the bit-pattern number mode are read.
enum class XmlMarkerPath : std::uint8_t {
  Plain,   // those in the layout the writer prints straight from the text, the rest by the parser
  Parser,  // every one through the parser: the general path, which the plain one must agree with
};

// A marker element exactly as the writer prints it in the bit-pattern mode, blanks before it
// allowed: `<marker lat="…" long="…" alt="…"/>`, each value an optional minus and up to 19
// digits. Read straight from the text where the parser looks for its next token, its markup
// checked byte for byte, and the parser goes on after it. False, with nothing read, for
// anything else, which the parser then reads as it reads every element: the course comes out
// the same either way.
bool ReadPlainMarker(CXmlPullParser& parser, double& lat, double& lon, double& alt);
