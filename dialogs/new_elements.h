// New named elements of a design: a sheet page added to a container with the design settings'
// default sheet size, units and format text, and the default title block placed on it.
#pragma once

class CDrawingPage;
class CStoredItemContainer;

// A new page at the end of the container, named lpszName (null or empty: the container makes up
// a name), sized and titled by the design settings. A failed insert throws its status.
CDrawingPage* CreateChildWithDefaults(CStoredItemContainer* pContainer, const char* lpszName);

// The title block of the design settings (a drawing of their library file) placed at the lower
// right of the page's printable area, with the nine title texts. Without a drawing name nothing
// is placed; a library that does not open is a warning in the log; a drawing the library does
// not hold is passed over.
void AddDefaultTitleBlock(CDrawingPage* pPage);

// Where the title block library is looked for when the settings name none: the program's folder.
const char* DefaultTitleBlockLibraryName();
