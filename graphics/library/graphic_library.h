// CGraphicLibrary: the program's library of 27 named vector graphics, each a group shape built
// from a constant vector list and named from the string table. One library serves the program
// (the application makes it at start-up); the group shapes' edit chooses from it, and it places
// scaled copies of its graphics into design objects.
#pragma once

#include "platform/afx/collections/map.h"
#include "platform/afx/core/object.h"
#include "platform/afx/core/string.h"

#include <vector>

class CGroupShape;
class CGraphicElement;
class CModelObject;
struct CVectorStep;

// One row of the library's table: the name's string id and the vector list.
struct CLibraryGraphic {
    unsigned nNameId;
    const CVectorStep* pVectors;
};

// The 27 rows, in the order the chooser lists them.
const std::vector<CLibraryGraphic>& LibraryGraphicTable();

class CGraphicLibrary : public CObject {
public:
    CGraphicLibrary();
    ~CGraphicLibrary() override;
    CGraphicLibrary(const CGraphicLibrary&) = delete;
    CGraphicLibrary& operator=(const CGraphicLibrary&) = delete;

    int GetCount() const { return static_cast<int>(m_order.size()); }
    // The names in table order.
    const std::vector<CString>& GetNames() const { return m_order; }
    // The graphic of the name (exact, case-sensitive), or null.
    const CGroupShape* Find(const CString& name) const;
    // How far the shape is scaled against the graphic of its name, in percent of width and
    // height; FALSE when the library has no graphic of that name.
    BOOL GetScale(const CGroupShape* pShape, int& sx, int& sy) const;
    // A copy of the named graphic scaled by (sx, sy) percent, made a group element of the design
    // object; null (the database unchanged) for an unknown name or when the element cannot be
    // made, which is reported.
    CGraphicElement* PlaceGraphic(const CString& name, CModelObject* pDesignObject, int sx, int sy) const;

private:
    CMapStringToOb m_graphics; // name -> CGroupShape, owned
    std::vector<CString> m_order;
};

// The application's library (made on first use unless one is installed).
CGraphicLibrary& GetGraphicLibrary();
// Installs the application's library (null: back to the one made on first use); answers the one
// it replaces.
CGraphicLibrary* SetGraphicLibrary(CGraphicLibrary* pLibrary);
