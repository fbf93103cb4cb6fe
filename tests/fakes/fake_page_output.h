#pragma once

#include <string>
#include <vector>

#include "platform/page_output.h"

// Records what was printed, previewed or written as PDF; writing can be made to fail.
class FakePageOutput : public CPageOutput {
 public:
  std::vector<std::vector<SPrintedPage>> printed;
  std::vector<std::vector<SPrintedPage>> previewed;
  std::vector<std::pair<std::string, std::vector<SPrintedPage>>> written;
  // Why writing fails; it succeeds while empty.
  std::string writeFailure;

  void Print(const std::vector<SPrintedPage>& pages) override { printed.push_back(pages); }
  void Preview(const std::vector<SPrintedPage>& pages) override { previewed.push_back(pages); }
  bool WritePdf(const std::string& path, const std::vector<SPrintedPage>& pages,
                std::string& reason) override {
    if (!writeFailure.empty()) {
      reason = writeFailure;
      return false;
    }
    written.emplace_back(path, pages);
    return true;
  }
};
