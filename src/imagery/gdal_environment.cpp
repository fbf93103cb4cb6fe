#include "imagery/gdal_environment.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>

#include <mutex>

void EnsureGdal() {
  static std::once_flag once;
  std::call_once(once, [] {
    GDALAllRegister();
    // Never a line on the terminal: failures reach the user as the one reason we word.
    CPLSetErrorHandler(CPLQuietErrorHandler);
    // GDAL reads what it needs itself (WMTS capabilities, remote tiles): with our name and
    // with bounds, so a dead server costs seconds, never minutes.
    CPLSetConfigOption("GDAL_HTTP_USERAGENT", ImageryUserAgent().c_str());
    CPLSetConfigOption("GDAL_HTTP_TIMEOUT", "20");
    CPLSetConfigOption("GDAL_HTTP_CONNECTTIMEOUT", "5");
  });
}

const std::string& ImageryUserAgent() {
  static const std::string agent =
      std::string("Holmark/") + HOLMARK_VERSION + " (golf-course editor)";
  return agent;
}

CGdalErrorCapture::CGdalErrorCapture() {
  CPLPushErrorHandler(CPLQuietErrorHandler);
  CPLErrorReset();
}

CGdalErrorCapture::~CGdalErrorCapture() {
  CPLPopErrorHandler();
}

std::string CGdalErrorCapture::Reason(const std::string& fallback) const {
  std::string text = CPLGetLastErrorMsg();
  if (text.empty()) return fallback;
  // Some drivers report several lines; the first says what went wrong.
  const auto end = text.find_first_of("\r\n");
  if (end != std::string::npos) text.resize(end);
  return text;
}
