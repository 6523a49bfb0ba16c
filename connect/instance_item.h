// The instance hierarchy of a hierarchical design. A definition is a stored item container of
// kind 9 whose pages place elements of kinds 12 and 13, each standing for another definition; the
// hierarchy unfolds that tree into one CInstanceItem (kind 66) for the top definition and, below
// it, one for every placed element of every page of an instance's definition. Every instance
// mirrors what users attach data to inside it:
//
//   - the pins of its master element and the ports of its definition that no pin covers
//     (CMirrorChild, kind 68; CNamedMirrorChild, kind 69, for each member of a range pin),
//   - the nets of its definition (CMirroredValue, kind 67, one per kind-72 net of its net index),
//   - the kind-65 elements of its definition's pages (CMirroredChild, kind 82).
//
// Every node carries an item number under which the kind-4 document at the root registers it,
// and user properties of its own. A rebuild carries numbers, user properties, name overrides and
// suffixes from the previous tree over to the matching nodes of the new one (MergeFrom). The
// kind-4 document owns the top instance; an instance owns its children and its mirrors; nothing
// owns a master.
//
// The stored hierarchy (SaveTree, LoadTree, SkipTree) is one instance body, recursively:
//
//     string  definition name (a fixed text for an instance without a definition)
//     string  name override
//     int16   suffix: index in the document's name atoms
//     int16   pin count,     then per pin mirror: base part, int32 number (negated for a port),
//                            then the port's name (string) or the pin's index (int16)
//     int16   net count,     then per net mirror: base part, int32 number, string net name
//     int16   element count, then per element mirror: base part, int32 number, int32 element id
//     int16   child count,   then per child: base part, int32 number, int32 master element id,
//                            the child's body
//
// A string is an int16 length n, n bytes and a zero byte. The stream comes from a file: every
// count, name and atom index is checked, and a bad one is a damaged stream, reported as a cut one
// (0x80050c83); bodies nest at most kMaxTreeDepth deep.
#pragma once

#include "connect/hierarchy_context.h"
#include "dbcore/objects/child_item.h"
#include "dbcore/objects/db_iterator.h"
#include "dbcore/objects/mirrored_child.h"
#include "dbcore/properties/property_enumerator.h"
#include "foundation/hash_map.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class CElementItem;
class CMirrorChild;

enum : int {
    WD_KIND_INSTANCE = 66,
    WD_KIND_MIRROR_CHILD = 68,
    WD_KIND_NAMED_MIRROR_CHILD = 69,
};

// A definition contains an instance of itself.
constexpr DWORD WD_E_RECURSIVE_DEFINITION = 0x80050ce1;
// A suffix for an instance whose master is missing or not of kind 13.
constexpr DWORD WD_E_NO_LIST_FOR_SUFFIX = 0x80050d28;

class CInstanceItem;

// An instance seen as the context a sheet is shown through. The lookups are the instance's own,
// under the interface's names; a separate base, so that they do not hide or overload the
// instance's typed lookups of the same names.
class CInstanceContext : public CHierarchyContext {
public:
    CModelObject* FindInMapByMaster(CModelObject* pMaster, CStatus& status) final;
    CModelObject* FindInListByMaster(CModelObject* pMaster, CStatus& status) final;
    // The net mirror of the net that holds the wire or bus in its definition's index.
    CModelObject* FindPointListMirror(CModelObject* pMaster, CStatus& status) final;
    // A pin's mirror, in the instance of the pin's element when the sheet places it.
    CModelObject* FindOwnedByMaster(CModelObject* pMaster, CStatus& status) final;

private:
    const CInstanceItem& Instance() const;
};

class CInstanceItem : public CChildItem, public CInstanceContext {
public:
    // Deeper stored bodies are a damaged stream.
    static constexpr int kMaxTreeDepth = 256;

    CInstanceItem(CModelObject* pParent, CElementItem* pMaster, int32_t nNumber);
    // No master, number 0: a node about to be read.
    explicit CInstanceItem(CModelObject* pParent);
    ~CInstanceItem() override;

    // --- Model object ---
    int GetKind(CStatus& status) const override;
    // User property, built-in property, the master's property; without a master the document's.
    CString GetPropertyText(const CString& name, CStatus& status) override;
    EPropertyRule GetPropertyRule() const override { return kOwnPropertyRule; }
    CPropertyEnumerator* CreatePropertyEnumerator(CStatus& status) override;
    // The name override when set, else the master's text.
    CString GetName(CStatus& status) const override;
    using CChildItem::GetName;
    // The master path: instances and mirrors below name themselves through it.
    CString GetName(CStatus& status, char cSeparator) const override;
    const CString& GetPathText(CStatus& status, char cSeparator) const override;
    // The page of the master (what the project tree's enumerators compare); null for the top.
    CModelObject* GetOwnerObject(CStatus& status) override;
    // The master's definition; for the top instance the document's top definition.
    CModelObject* GetInstanceTarget(CStatus& status) override;
    // Selector 8: the pin mirrors; 19: the child instances; 20: the net mirrors.
    CDbIterator* CreateTypedIterator(int nSelector, CStatus& status) override;

    // --- Building (the kind-4 document's hierarchy build) ---
    // The mirrors and, recursively, the child instances from the definitions.
    void Build(CStatus& result);
    // Called on the previous instance with the new one: carries numbers, user properties, name
    // overrides and suffixes to the matching nodes of the new subtree, numbers the rest and
    // registers every node.
    void MergeFrom(CStatus& result, CInstanceItem* pNew);
    // A fresh number for every node below this instance, each registered.
    void NumberSubtree(CStatus& result);
    // Releases the old maps of the definitions' net indexes, recursively.
    void ReleaseIndexes(CStatus& result);

    // --- The stored hierarchy ---
    void SaveTree(CStatus& result, CFile* pStream);
    // Into an empty instance whose master is set (null for the top).
    void LoadTree(CStatus& result, CFile* pStream);
    // Reads one body and drops it; this instance does not change.
    void SkipTree(CStatus& result, CFile* pStream);

    // --- Fields ---
    CElementItem* GetMaster() const { return m_pMaster; }
    // The master's element id when it was set (kept for the stored hierarchy: the master may
    // have gone since).
    int32_t GetMasterId() const { return m_nMasterId; }
    void SetMaster(CStatus& result, CElementItem* pMaster);
    const CString& GetNameOverride() const { return m_nameOverride; }
    void SetNameOverride(CStatus& result, const CString& name);
    // The master's definition, or the document's top definition for the top instance.
    CModelObject* GetDefinition(CStatus& status) const;
    BOOL IsExpanded() const { return m_children.has_value(); }

    // --- Names and paths ---
    // The suffix when set; else, for a kind-13 master, its current list entry's name.
    CString GetSuffix(CStatus& status) const;
    const CString& GetSuffixAtom() const { return *m_pSuffix; }
    // GetName and GetSuffix in one text shared by every instance.
    const CString& GetQualifiedName(CStatus& status) const;
    // Another entry of a kind-13 master's list for this instance (an empty name: none).
    void SetSuffix(CStatus& result, const CString& name);
    // The masters' element names (or ids) from the topmost down, in one shared text.
    const CString& GetMasterPath(CStatus& status, char cSeparator) const;
    // The same with the masters' texts.
    CString GetInstancePath(CStatus& status, char cSeparator) const;

    // --- Queries ---
    BOOL IsUnresolved(CStatus& status) const;
    BOOL IsRecursive(CStatus& status) const;
    // The container that holds the master's page; null for the top instance.
    CModelObject* GetPlacementContainer(CStatus& status) const;

    // --- Lookups: null with 0x80050c92 for no match, null with 0 without the collection ---
    CInstanceItem* FindChildByNumber(int32_t nElementId, CStatus& status) const;
    CInstanceItem* FindInMapByMaster(const CModelObject* pElement, CStatus& status) const;
    CInstanceItem* FindChildByMasterName(const CString& name, CStatus& status) const;
    CInstanceItem* FindChildByName(const CString& name, BOOL bUseOverride, CStatus& status) const;
    CMirrorChild* FindMirrorByName(const CString& name, CStatus& status) const;
    CMirrorChild* FindMirrorOf(const CModelObject* pObject, CStatus& status) const;
    CMirrorChild* FindOwnedByMaster(const CModelObject* pObject, CStatus& status) const;
    CMirrorChild* FindNthMirrorOf(const CModelObject* pObject, int n, CStatus& status) const;
    CMirroredValue* FindNetMirrorByName(const CString& name, CStatus& status) const;
    CMirroredValue* FindInArrayByMaster(const CModelObject* pNet, CStatus& status) const;
    CMirroredChild* FindInListByMaster(const CModelObject* pElement, CStatus& status) const;

    // --- Collections, in their order (empty when absent) ---
    int GetPinMirrorCount() const { return m_pinMirrors ? static_cast<int>(m_pinMirrors->size()) : 0; }
    CMirrorChild* GetPinMirror(int i) const { return (*m_pinMirrors)[static_cast<size_t>(i)].get(); }
    int GetNetMirrorCount() const { return m_netMirrors ? static_cast<int>(m_netMirrors->size()) : 0; }
    CMirroredValue* GetNetMirror(int i) const { return (*m_netMirrors)[static_cast<size_t>(i)].get(); }
    int GetElementMirrorCount() const {
        return m_elementMirrors ? static_cast<int>(m_elementMirrors->size()) : 0;
    }
    CMirroredChild* GetElementMirror(int i) const {
        return (*m_elementMirrors)[static_cast<size_t>(i)].get();
    }
    // The children in the order they were entered.
    int GetChildCount() const { return m_children ? static_cast<int>(m_children->items.size()) : 0; }
    CInstanceItem* GetChild(int i) const { return m_children->items[static_cast<size_t>(i)].get(); }

private:
    // Children by the element id of their master; a later child of the same id replaces the
    // earlier one in its place.
    struct CChildMap {
        std::vector<std::unique_ptr<CInstanceItem>> items;
        std::unordered_map<int32_t, size_t> byId;
        void Put(int32_t nId, std::unique_ptr<CInstanceItem> pChild);
        CInstanceItem* Find(int32_t nId) const;
    };

    CStatus BuildMirrors(CModelObject* pDefinition);
    CStatus BuildChildren(CModelObject* pDefinition);
    CStatus MergeMirrors(CInstanceItem* pNew, CHierarchyRoot* pRoot);
    CStatus ReadBody(CFile* pStream, int nDepth, bool bKeep);
    void AddElementMirror(CModelObject* pElement, int32_t nElementId,
                          std::unique_ptr<CMirroredChild> pMirror);
    void WriteBody(CFile* pStream);
    CString DefinitionNameForStream(CModelObject* pDefinition) const;

    CElementItem* m_pMaster;
    int32_t m_nMasterId = 0;
    // The definition's name (or the text for none) as the last build or read found it.
    CString m_definitionName;
    std::optional<CChildMap> m_children;
    std::optional<std::vector<std::unique_ptr<CMirrorChild>>> m_pinMirrors;
    std::optional<std::vector<std::unique_ptr<CMirroredValue>>> m_netMirrors;
    std::optional<std::vector<std::unique_ptr<CMirroredChild>>> m_elementMirrors;
    std::vector<int32_t> m_elementIds; // the element id of each element mirror's element
    CString m_nameOverride;
    const CString* m_pSuffix;

    friend class CInstanceTreeReader;
};

// The mirror of a pin of an instance's master element, or of a port of its definition (a kind-79
// entry of the definition's net index) that no pin covers.
class CMirrorChild : public CChildItem {
public:
    CMirrorChild(CModelObject* pParent, CModelObject* pMaster, int32_t nNumber);
    explicit CMirrorChild(CModelObject* pParent);

    int GetKind(CStatus& status) const override;
    // User property, else the master's property.
    CString GetPropertyText(const CString& name, CStatus& status) override;
    EPropertyRule GetPropertyRule() const override { return kOwnPropertyRule; }
    CPropertyEnumerator* CreatePropertyEnumerator(CStatus& status) override;
    using CChildItem::GetName;
    // The full name (GetFullName).
    CString GetName(CStatus& status, char cSeparator) const override;

    CModelObject* GetMaster() const { return m_pMaster; }
    void SetMaster(CStatus& result, CModelObject* pMaster);
    CInstanceItem* GetInstance() const { return dynamic_cast<CInstanceItem*>(GetParent()); }
    BOOL IsPortMirror() const;

    // The mirrored name: the pin's or member's, or the port's.
    virtual CString GetMirroredName(CStatus& status) const;
    // The name and the pin index (-1 for a port) as they were when the master was set: what a
    // rebuild matches and the stored hierarchy keeps, read without touching the master, which
    // an edit may have deleted since.
    virtual const CString& GetMasterName() const { return m_masterName; }
    int GetMasterIndex() const { return m_nMasterIndex; }
    // A pin: the port of its name in the instance's definition (null and 0x80050c92 when there
    // is none); anything else: the master itself.
    virtual CModelObject* GetConnection(CStatus& status) const;
    // The mirrored name below the instance's master path, in one shared text.
    virtual const CString& GetFullName(CStatus& status, char cSeparator) const;
    // A port's container; a pin's element's page's container.
    CModelObject* GetPlacementContainer(CStatus& status) const;
    // The master when it is a pin or member; a port: null and 0x80050c92.
    CModelObject* GetOwnerUnlessKind79(CStatus& status) const;

private:
    void RememberMaster();

    CModelObject* m_pMaster;
    CString m_masterName;
    int m_nMasterIndex = -1;
};

// The mirror of one member of a range pin, under the member's name.
class CNamedMirrorChild : public CMirrorChild {
public:
    CNamedMirrorChild(const CString& name, CModelObject* pParent, CModelObject* pMaster, int32_t nNumber);
    explicit CNamedMirrorChild(CModelObject* pParent);

    int GetKind(CStatus& status) const override;
    // The pin-name property (3495) is the mirror's name.
    CString GetPropertyText(const CString& name, CStatus& status) override;
    CString GetMirroredName(CStatus& status) const override { return (status = 0, m_name); }
    CModelObject* GetConnection(CStatus& status) const override;
    const CString& GetFullName(CStatus& status, char cSeparator) const override;

    const CString& GetMemberName() const { return m_name; }
    // The reader's: the name of the member it was found to mirror.
    void SetMemberName(const CString& name) { m_name = name; }
    const CString& GetMasterName() const override { return m_name; }

private:
    CString m_name;
};

// Over an instance's collections (iterator kind 67): selector 8 the pin mirrors, 19 the
// children, 20 the net mirrors; any other yields nothing.
class CTypedIter : public CDbIterator {
public:
    CTypedIter(CInstanceItem* pInstance, int nSelector)
        : CDbIterator(67, pInstance), m_nSelector(nSelector) {}
    CModelObject* Next(CStatus& status) override;

private:
    int m_nSelector;
};

// An instance's user properties, its built-in ones, its master's user properties, then those of
// the master's drawing; each name once.
class CInstancePropEnumerator : public CPropertyEnumerator {
public:
    explicit CInstancePropEnumerator(CInstanceItem* pInstance);
    ~CInstancePropEnumerator() override;
    CStatus Next(CString& rName, CString& rValue, int& rType, BOOL& rSettable, BOOL& rUser) override;
    using CPropertyEnumerator::Next;

private:
    bool Given(const CString& name) const;
    void Record(const CString& name) { m_given.SetAt(name, nullptr); }

    int m_nStep = 0;
    CUserPropertyIterator* m_pUsers = nullptr;
    CBuiltinPropIter* m_pBuiltins = nullptr;
    CNameMap m_given{10};
};

// A mirror's user properties, then what its master's own enumerator lists; each name once.
class CMirrorPropEnumerator : public CPropertyEnumerator {
public:
    explicit CMirrorPropEnumerator(CMirrorChild* pMirror);
    ~CMirrorPropEnumerator() override;
    CStatus Next(CString& rName, CString& rValue, int& rType, BOOL& rSettable, BOOL& rUser) override;
    using CPropertyEnumerator::Next;

private:
    CPropertyEnumerator* m_pInner = nullptr;
    bool m_bInner = false;
    CNameMap m_given{10};
};
