// The per-kind index of the database: for every object kind 0..84 the string number of the kind's
// display name, its built-in property table and the factory through which the model document's
// collections make elements of the kind.
//
// The modules that define a kind fill its record, either at static initialisation with a
// CKindTableRegistrar or by calling the setters from their own start-up code. A registrar object
// must live in a source file that the program links for another reason (the file of the kind's
// class, say): a static library drops an object file that nothing refers to, and its registrar
// with it. A kind nobody filled has its display name from the kind names' string block (number
// WD_KIND_NAME_BASE + kind), the empty property table and no factory.
#pragma once

#include "platform/afx/core/string.h"
#include "platform/win/types.h"

class CModelObject;
class CModelDocument;
struct CPropertyDesc;

constexpr int WD_MAX_KIND = 84; // kinds are 1..84; 0 ends a sequence of stored records
constexpr UINT WD_KIND_NAME_BASE = 4300;

// What a collection of the model document hands the factory of a kind: the document, the kind to
// make and the name; kind-8 items also take two texts.
struct CElementArgs {
    CModelDocument* pDocument = nullptr;
    int nKind = 0;
    CString strName;
    CString strText1;
    CString strText2;
};
using CreateElementFn = CModelObject* (*)(const CElementArgs& args);

struct CKindInfo {
    UINT nNameId = 0;
    const CPropertyDesc* pProperties = nullptr; // ends with a row of type 14; never null
    CreateElementFn pfnCreate = nullptr;
};

class CKindTable {
public:
    // Any kind, also outside 0..84 (which answers an empty record).
    static const CKindInfo& Get(int nKind);
    static void SetName(int nKind, UINT nNameId);
    static void SetProperties(int nKind, const CPropertyDesc* pTable);
    static void SetCreator(int nKind, CreateElementFn pfnCreate);
    // The table of a kind without properties: the end marker alone.
    static const CPropertyDesc* EmptyTable();
};

// Fills parts of a kind's record during static initialisation; a null or zero part is left alone.
struct CKindTableRegistrar {
    CKindTableRegistrar(int nKind, UINT nNameId, const CPropertyDesc* pTable = nullptr,
                        CreateElementFn pfnCreate = nullptr);
};
