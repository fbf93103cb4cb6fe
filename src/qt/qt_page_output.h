#pragma once

#include "platform/page_output.h"

class CCourse;
class CHolmarkApp;
class QWidget;

// Pages on the printers Qt knows, in its print preview, and in PDF files, drawn in the units
// and with the markers and height lines the View menu shows.
class CQtPageOutput : public CPageOutput {
 public:
  CQtPageOutput(CCourse& course, const CHolmarkApp& app) : course(course), app(app) {}
  void SetParent(QWidget* widget) { parent = widget; }

  void Print(const std::vector<SPrintedPage>& pages) override;
  void Preview(const std::vector<SPrintedPage>& pages) override;
  bool WritePdf(const std::string& path, const std::vector<SPrintedPage>& pages,
                std::string& reason) override;

 private:
  CCourse& course;
  const CHolmarkApp& app;
  QWidget* parent = nullptr;
};
