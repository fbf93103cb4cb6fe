#pragma once

#include <string>

// GDAL's drivers registered once for the whole process, with its own messages kept off the
// terminal and its HTTP requests (WMTS, TMS descriptions, remote files) sent as ours.
void EnsureGdal();

// The User-Agent of every request the imagery sends.
const std::string& ImageryUserAgent();

// While alive, GDAL's errors on this thread are collected instead of printed; Reason() gives
// the last one as a one-line text.
class CGdalErrorCapture {
 public:
  CGdalErrorCapture();
  ~CGdalErrorCapture();
  CGdalErrorCapture(const CGdalErrorCapture&) = delete;
  CGdalErrorCapture& operator=(const CGdalErrorCapture&) = delete;

  // The last error GDAL reported, on one line, or the fallback when it said nothing.
  std::string Reason(const std::string& fallback) const;
};
