#pragma once

#include <string>
#include <vector>

// A tile service as the user describes it: an XYZ URL template or a WMTS or TMS description,
// with a name and the credit its owner asks for.
struct STileServiceFields {
  std::string location;
  std::string name;
  std::string attribution;
  friend bool operator==(const STileServiceFields&, const STileServiceFields&) = default;
};

// The modal "Add tile service" dialog.
class CTileServiceForm {
 public:
  virtual ~CTileServiceForm() = default;

  // Shows the fields to edit, with the services used lately to pick from; false when cancelled.
  virtual bool Ask(STileServiceFields& fields, const std::vector<STileServiceFields>& recent) = 0;
};
