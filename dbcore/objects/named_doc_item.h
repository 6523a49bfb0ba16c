// CNamedDocItem: the base of the named document-level items that a model document keeps in its
// item-container and kind-36 collections: the kind-8 items, the stored item containers (kind 9)
// and through them the kind-36 containers. It holds the owning document and the item's name and
// stores both; the item's times live in its entry of the document's registry.
//
// Record (element stream): the base part, then the name as an int16 length, its bytes and a
// terminating zero byte. Subclasses append their own fields.
#pragma once

#include "dbcore/objects/model_object.h"
#include "platform/afx/core/time.h"

class CNameRegistry;

class CNamedDocItem : public CModelObject {
public:
    // The kind argument is the subclass's (8, 9 or 36); the class answers its own.
    CNamedDocItem(CModelDocument* pOwner, const CString& name, int nKind);
    // An unnamed item, about to be read from a stream.
    CNamedDocItem(CModelDocument* pOwner, int nKind);
    ~CNamedDocItem() override;

    // A failing step ends the load or save with its status; a load keeps what it read so far.
    void Load(CStatus& result, CFile* pStream) override;
    void Save(CStatus& result, CFile* pStream) override;
    // The user properties; the name is not copied.
    void CopyFrom(CStatus& result, CModelObject* pSource) override;
    // The document's change notice, then the flag of the item's entry in its collection (an item
    // whose name is not registered changes no entry).
    void NotifyChanged(CStatus& status) override;
    CModelDocument* GetDocument(CStatus& status) override;
    CString GetName(CStatus& status) const override;
    void SetCollectionName(const CString& name) override { m_name = name; }

    // The stamps of the item's entry in its collection; 0x80050c92 and time 0 without an entry.
    CTime GetCreatedTime(CStatus& status) const;
    CTime GetModifiedTime(CStatus& status) const;
    // Whether the owner document holds this item in the collection of its kind.
    BOOL IsRegistered(CStatus& status) const;

    CModelDocument* GetOwnerDoc() const { return m_pDocument; }
    const CString& Name() const { return m_name; }
    // The registry of the item's collection in its document; null without a document.
    CNameRegistry* GetOwnerRegistry() const;

protected:
    // The name field alone (readers that give the item another name).
    void SetNameField(const CString& name) { m_name = name; }

private:
    CModelDocument* m_pDocument;
    CString m_name;
};
