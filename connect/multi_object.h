// The nets of a whole hierarchical design. Every instance mirrors each net of its definition once
// (CMirroredValue, kind 67); the design's net build (design_nets.h) joins the mirrors that are
// electrically one into a CMultiObject (kind 74), which stands for them as one object: a display
// name, properties combined over its members, their enumerator, and two walks: over its members
// (CMultiObjectIter, iterator kind 77) and over the pin mirrors it reaches in the instance tree
// (CInstanceWalkIter, iterator kind 78).
#pragma once

#include "dbcore/objects/db_iterator.h"
#include "dbcore/objects/model_object.h"
#include "dbcore/properties/property_enumerator.h"
#include "foundation/hash_map.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBuiltinPropIter;
class CInstanceItem;
class CMirroredValue;
class CNameValueItem;

enum : int {
    WD_KIND_DESIGN_NET = 74,
};

enum : int {
    WD_ITER_DESIGN_NET_MEMBERS = 77,
    WD_ITER_INSTANCE_WALK = 78,
};

class CMultiObject : public CModelObject {
public:
    // Display-name bit of the state: without it the name carries the first member's number.
    enum : int32_t { STATE_GLOBAL = 1, STATE_PLAIN_NAME = 2 };

    explicit CMultiObject(CModelDocument* pDocument);
    // With the mirror as its first and only member.
    CMultiObject(CModelDocument* pDocument, CMirroredValue* pFirst);
    ~CMultiObject() override;

    int GetKind(CStatus& status) const override;
    CModelDocument* GetDocument(CStatus& status) override;
    CString GetName(CStatus& status) const override { return GetDisplayName(status); }
    // The name of the first member's definition net, followed by the first member's number unless
    // the state's name bit is set; one text shared by every design net.
    const CString& GetDisplayName(CStatus& status) const;
    // A built-in property, else the first member's value, else the value of the member nearest
    // the top (the smaller text between members at one depth); none: empty and 0x80050c92. In one
    // text shared by every design net.
    CString GetPropertyText(const CString& name, CStatus& status) override;
    EPropertyRule GetPropertyRule() const override { return kOwnPropertyRule; }
    // Hands the value to the first member unless the net already shows it.
    void SetPropertyText(CStatus& result, const CString& name, const CString& text) override;
    CPropertyEnumerator* CreatePropertyEnumerator(CStatus& status) override;
    // State bit 0: the net carries a global name.
    int32_t GetStateFlag(CStatus& status) const override;

    // --- Members ---
    const std::vector<CMirroredValue*>& GetMembers() const { return m_members; }
    int GetMemberCount() const { return static_cast<int>(m_members.size()); }
    CMirroredValue* GetFirstMember() const { return m_pFirst; }
    // Appends the mirror (the net build keeps the mirror's design net current).
    void AddMember(CMirroredValue* pMirror) { m_members.push_back(pMirror); }
    // The definition net a mirror stands for; null when it has none.
    static CNameValueItem* NetItemOf(const CMirroredValue* pMirror);
    // The number of its first member; 0 without one.
    int32_t GetFirstMemberNumber() const;

    int32_t GetState() const { return m_nState; }
    void SetState(int32_t nState) { m_nState = nState; }

private:
    friend class CDesignNets;

    std::vector<CMirroredValue*> m_members;
    CModelDocument* m_pDocument;
    CMirroredValue* m_pFirst = nullptr;
    int32_t m_nState = STATE_PLAIN_NAME;
    // Where the net map keeps the net (design_nets.h).
    size_t m_nSlot = 0;
};

class CMultiObjectIter : public CDbIterator {
public:
    explicit CMultiObjectIter(CMultiObject* pNet)
        : CDbIterator(WD_ITER_DESIGN_NET_MEMBERS, pNet), m_pNet(pNet) {}
    CModelObject* Next(CStatus& status) override;

private:
    CMultiObject* m_pNet;
};

// The pin mirrors a design net reaches. Mode 0: from a net of the top instance, first the top
// instance's mirrors of the net's ports, then, member by member, the mirrors of the pins the
// member's definition net connects; mode 1: only the ports of a net of the top instance (or of
// the top document), nothing from deeper nets; mode 21: the connected pins of every member,
// passing over the pins of placed blocks that are not switched off (their level has members of
// its own).
class CInstanceWalkIter : public CDbIterator {
public:
    enum : int { STATE_PORTS = 1, STATE_PINS = 21, STATE_END = 32 };

    CInstanceWalkIter(CMultiObject* pNet, int nMode);
    ~CInstanceWalkIter() override;
    CModelObject* Next(CStatus& status) override;

private:
    // The member iterator on its first member, with the pin walk over its definition net.
    void StartPins();
    // The walk over the current member's definition net's pins; false without a member.
    bool StartMemberPins();

    CMultiObject* m_pNet;
    std::unique_ptr<CMultiObjectIter> m_pMembers;
    CMirroredValue* m_pCurrent = nullptr;
    std::unique_ptr<CDbIterator> m_pNested;
    int m_nMode;
    int m_nState = STATE_END;
};

// The properties of a design net: its built-in ones, then every user property name of its members
// and of the objects their definition nets connect, each once, valued as the net combines them.
class CMultiObjectPropEnum : public CPropertyEnumerator {
public:
    enum : int { PHASE_NAMES = 1, PHASE_BUILTINS = 2, PHASE_END = 4 };

    explicit CMultiObjectPropEnum(CMultiObject* pNet);
    ~CMultiObjectPropEnum() override;
    CStatus Next(CString& rName, CString& rValue, int& rType, BOOL& rSettable, BOOL& rUser) override;
    using CPropertyEnumerator::Next;

private:
    void Collect(CModelObject* pObject);

    CMultiObject* m_pNet;
    int m_nStep = PHASE_BUILTINS;
    CNameMap m_names{10};
    std::unique_ptr<CBuiltinPropIter> m_pBuiltins;
    POSITION m_position = nullptr;
};
