#pragma once

#include <functional>
#include <memory>

#include "platform/page_output.h"

class CCourse;
class CHolmarkApp;
class CPlanUnderlay;
class QWidget;

// Pages on the printers Qt knows, in its print preview, and in PDF files, drawn in the units
// and with the markers and height lines the View menu shows, over the imagery when there is.
class CQtPageOutput : public CPageOutput {
 public:
  CQtPageOutput(CCourse& course, const CHolmarkApp& app) : course(course), app(app) {}
  void SetParent(QWidget* widget) { parent = widget; }
  // Makes what each output draws under the markers: the imagery, waited for up to a deadline.
  using UnderlayMaker = std::function<std::unique_ptr<CPlanUnderlay>()>;
  void SetUnderlayMaker(UnderlayMaker maker) { underlayMaker = std::move(maker); }

  void Print(const std::vector<SPrintedPage>& pages) override;
  void Preview(const std::vector<SPrintedPage>& pages) override;
  bool WritePdf(const std::string& path, const std::vector<SPrintedPage>& pages,
                std::string& reason) override;

 private:
  CCourse& course;
  const CHolmarkApp& app;
  QWidget* parent = nullptr;
  UnderlayMaker underlayMaker;
};
