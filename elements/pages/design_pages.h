// The page parts of the services that the model document's copies of other documents' elements
// ask of the design (dbcore/document/external_copy.h): a page's edit capture, its connectivity rebuild, the
// instance elements (kind 13) bound to a named list and their replacement. The page module
// installs them.
#pragma once

#include "dbcore/document/external_copy.h"

CDesignPageServices DesignPageServicesOfPages();
