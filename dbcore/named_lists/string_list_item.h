// CStringListItem (kind 6): a named, ordered list of names of titled drawings, of its own document
// or, for a copy taken from another document, of that source document. Named-list entries name
// these items; the walks over a named list reach the titled drawings through them.
//
// Record (both layouts; only the base part differs):
//     base part, name (string), sourceDocument (string), int16 N, N drawing names (strings)
// A string is an int16 length, the bytes and a terminating zero byte.
#pragma once

#include "dbcore/objects/db_iterator.h"
#include "dbcore/objects/model_object.h"
#include "platform/afx/collections/array.h"

#include <vector>

class CModelDocument;
class CStringListIter;

constexpr DWORD WD_E_DRAWING_NAME_PRESENT = 0x80050caf;
constexpr int WD_ITER_STRING_LIST = 18;

class CStringListItem : public CModelObject {
public:
    CStringListItem(CModelDocument* pOwner, const CString& name);
    // The readers' form: the name comes with the record.
    explicit CStringListItem(CModelDocument* pOwner);
    ~CStringListItem() override;

    void Load(CStatus& result, CFile* pStream) override;
    void Save(CStatus& result, CFile* pStream) override;
    void Load2(CStatus& result, CFile* pStream) override;
    void Save2(CStatus& result, CFile* pStream) override;
    // The document's change notice, then the changed flag of the item's entry.
    void NotifyChanged(CStatus& status) override;
    int GetKind(CStatus& status) const override;
    CModelDocument* GetDocument(CStatus& status) override;
    CString GetName(CStatus& status) const override;
    void SetCollectionName(const CString& name) override { m_name = name; }
    // The user-defined properties only.
    void CopyFrom(CStatus& result, CModelObject* pSource) override;

    // Names are compared exactly.
    void AddDrawing(CStatus& result, CModelObject* pDrawing);
    void RemoveDrawing(CStatus& result, CModelObject* pDrawing);
    void ReplaceDrawingName(CStatus& result, const CString& oldName, const CString& newName);
    // The titled drawing of a stored name: of the own document when the item has no source
    // document, else the document's copy of the source's drawing. Null and 0x80050c92 otherwise.
    CModelObject* FindDrawing(const CString& name, CStatus& status);
    // The caller deletes the iterator.
    CStringListIter* CreateIterator(CStatus& status);
    // The drawings the item's iterator reaches, in name order: up to the first name without a
    // drawing, where the iterator ends.
    std::vector<CModelObject*> WalkDrawings();

    CModelDocument* GetOwner() const { return m_pOwner; }
    const CString& GetSourceDocument() const { return m_sourceDocument; }
    void SetSourceDocument(const CString& path) { m_sourceDocument = path; }
    const CStringArray& GetDrawingNames() const { return m_drawingNames; }
    // For copies between documents: the names as they are, no change notice.
    void SetDrawingNames(const CStringArray& names);

private:
    void LoadAny(CStatus& result, CFile* pStream, bool bSecondLayout);
    void SaveAny(CStatus& result, CFile* pStream, bool bSecondLayout);
    int FindName(const CString& name) const;

    CModelDocument* m_pOwner;
    CString m_name;
    CString m_sourceDocument;
    CStringArray m_drawingNames;
};

// Over the names of a string-list item (kind 18): Next resolves each name to its titled drawing,
// NextName gives the names themselves.
class CStringListIter : public CDbIterator {
public:
    explicit CStringListIter(CStringListItem* pItem);

    // A name whose drawing cannot be found ends the walk early with 0x80050c92.
    CModelObject* Next(CStatus& status) override;
    // In one text shared by every such iterator; at the end a fixed text and 0x80050c93.
    const CString& NextName(CStatus& status);
};
