// The stored hierarchy: one instance body per instance, written from the top instance down and
// read back against the current definitions (instance_item.h has the layout).
#include "connect/definition_access.h"
#include "connect/instance_item.h"
#include "dbcore/document/model_document.h"
#include "dbcore/record_io.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "foundation/app_exception.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>

using namespace wd_record;

namespace {

// The definition name written for an instance without a definition; no container can be named
// so (container names have no angle brackets).
const char s_szNoDefinition[] = "<no definition>";

// The smallest records of each group, for the counts' plausibility against the bytes left: a
// base part is a kind byte and a count, a string at least its length and its zero byte.
constexpr ULONGLONG kMinBase = 3;
constexpr ULONGLONG kMinString = 3;
constexpr ULONGLONG kMinBody = 2 * kMinString + 2 + 4 * 2;
constexpr ULONGLONG kMinPinRecord = kMinBase + 4 + 2;
constexpr ULONGLONG kMinNetRecord = kMinBase + 4 + kMinString;
constexpr ULONGLONG kMinElementRecord = kMinBase + 4 + 4;
constexpr ULONGLONG kMinChildRecord = kMinBase + 4 + 4 + kMinBody;

// A damaged stream reads as a cut one: a count, name or index that cannot be right means the
// bytes that follow cannot be trusted either.
[[noreturn]] void ThrowDamaged() {
    ThrowStatusException(CStatus(WD_E_RECORD_CUT));
}

int ReadCount(CFile* pStream, ULONGLONG nMinRecord) {
    const int16_t nCount = ReadI16(pStream);
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) > BytesLeft(pStream) / nMinRecord)
        ThrowDamaged();
    return nCount;
}

CString ReadName(CFile* pStream) {
    const int16_t nLength = ReadI16(pStream);
    if (nLength < 0 || static_cast<ULONGLONG>(nLength) + 1 > BytesLeft(pStream))
        ThrowDamaged();
    CString text;
    char* p = text.GetBufferSetLength(nLength + 1);
    ReadExact(pStream, p, static_cast<UINT>(nLength) + 1);
    // The text must end at its length, with its zero byte.
    if (p[nLength] != '\0' || std::memchr(p, 0, static_cast<size_t>(nLength)) != nullptr)
        ThrowDamaged();
    text.ReleaseBuffer(nLength);
    return text;
}

void WriteCount(CFile* pStream, size_t nCount) {
    if (nCount > static_cast<size_t>(INT16_MAX))
        ThrowStatusException(CStatus(WD_E_INVALID_ARG));
    WriteI16(pStream, static_cast<int16_t>(nCount));
}

// A base part that does not save or load ends the whole record.
void Check(const CStatus& status) {
    if (status.IsFailure())
        ThrowStatusException(status);
}

} // namespace

CString CInstanceItem::DefinitionNameForStream(CModelObject* pDefinition) const {
    CStatus status;
    return pDefinition != nullptr ? pDefinition->GetName(status) : CString(s_szNoDefinition);
}

// --- Writing ---

void CInstanceItem::WriteBody(CFile* pStream) {
    CStatus status;
    // A built or read node writes the name it found then: its master may have gone since.
    WriteString(pStream, !m_definitionName.IsEmpty() ? m_definitionName
                                                     : DefinitionNameForStream(GetDefinition(status)));
    WriteString(pStream, m_nameOverride);
    CModelDocument* pDocument = GetDocument(status);
    // The suffix is one of the document's atoms; an index past 16 bits cannot be stored.
    const int nSuffix = pDocument != nullptr ? pDocument->FindNameAtom(*m_pSuffix, status) : -1;
    if (nSuffix < 0 || nSuffix > INT16_MAX)
        ThrowStatusException(CStatus(WD_E_NOT_FOUND));
    WriteI16(pStream, static_cast<int16_t>(nSuffix));

    WriteCount(pStream, static_cast<size_t>(GetPinMirrorCount()));
    for (int i = 0; i < GetPinMirrorCount(); ++i) {
        CMirrorChild* pMirror = GetPinMirror(i);
        pMirror->Save(status, pStream);
        Check(status);
        if (pMirror->IsPortMirror()) {
            WriteI32(pStream, -pMirror->GetNumber());
            WriteString(pStream, pMirror->GetMasterName());
        } else {
            WriteI32(pStream, pMirror->GetNumber());
            WriteI16(pStream, static_cast<int16_t>(pMirror->GetMasterIndex()));
        }
    }
    WriteCount(pStream, static_cast<size_t>(GetNetMirrorCount()));
    for (int i = 0; i < GetNetMirrorCount(); ++i) {
        CMirroredValue* pMirror = GetNetMirror(i);
        pMirror->Save(status, pStream);
        Check(status);
        WriteI32(pStream, pMirror->GetNumber());
        WriteString(pStream, wd_definition::NetName(pMirror->GetMirrored()));
    }
    WriteCount(pStream, static_cast<size_t>(GetElementMirrorCount()));
    for (int i = 0; i < GetElementMirrorCount(); ++i) {
        CMirroredChild* pMirror = GetElementMirror(i);
        pMirror->Save(status, pStream);
        Check(status);
        WriteI32(pStream, pMirror->GetNumber());
        WriteI32(pStream, m_elementIds[static_cast<size_t>(i)]);
    }
    WriteCount(pStream, static_cast<size_t>(GetChildCount()));
    for (int i = 0; i < GetChildCount(); ++i) {
        CInstanceItem* pChild = GetChild(i);
        pChild->Save(status, pStream);
        Check(status);
        WriteI32(pStream, pChild->GetNumber());
        WriteI32(pStream, pChild->m_nMasterId);
        pChild->WriteBody(pStream);
    }
}

void CInstanceItem::SaveTree(CStatus& result, CFile* pStream) {
    result = RunGuarded([&] {
        WriteBody(pStream);
        return CStatus();
    });
}

// --- Reading ---

// Reads one body; with bKeep it goes into this instance (which must be empty) and is resolved
// against the definitions, else it is read and dropped. Status failures of the mirrors' base
// parts come back as statuses; damaged and cut bytes are thrown.
CStatus CInstanceItem::ReadBody(CFile* pStream, int nDepth, bool bKeep) {
    if (nDepth > kMaxTreeDepth)
        ThrowDamaged();
    CStatus status;
    CModelObject* pDefinition = bKeep ? GetDefinition(status) : nullptr;
    const bool bExpandable = bKeep && wd_definition::IsExpandable(pDefinition);
    if (bExpandable) {
        wd_definition::BuildIndex(pDefinition, status);
        if (status.IsFailure())
            return status;
    }
    const CString currentName = DefinitionNameForStream(bExpandable ? pDefinition : nullptr);
    if (bKeep)
        m_definitionName = currentName;
    const CString storedName = ReadName(pStream);
    bool bInStep = bKeep && storedName.Compare(currentName) == 0;

    CString nameOverride = ReadName(pStream);
    const int16_t nSuffix = ReadI16(pStream);
    CModelDocument* pDocument = GetDocument(status);
    const CString* pSuffix = pDocument != nullptr ? pDocument->GetAtomName(nSuffix, status) : nullptr;
    if (pSuffix == nullptr)
        ThrowDamaged();
    if (bKeep) {
        m_nameOverride = nameOverride;
        m_pSuffix = pSuffix;
    }

    int nCount = ReadCount(pStream, kMinPinRecord);
    if (bKeep && nCount > 0)
        m_pinMirrors.emplace();
    // A range pin's members are stored under the pin's index, in member order: the n-th member
    // record of a range pin is the mirror of its n-th member again, under the member's name, so
    // that what users attached to the members survives a save.
    std::unordered_map<const CModelObject*, int> membersRead;
    for (int i = 0; i < nCount; ++i) {
        CStatus peekStatus;
        const int nKind = PeekKindTag(pStream, peekStatus);
        if (nKind == 0) {
            if (peekStatus.GetCode() == WD_E_STREAM_END)
                ThrowDamaged();
            return peekStatus;
        }
        auto pMirror = nKind == WD_KIND_NAMED_MIRROR_CHILD ? std::make_unique<CNamedMirrorChild>(this)
                                                           : std::make_unique<CMirrorChild>(this);
        pMirror->Load(status, pStream);
        if (status.IsFailure())
            return status;
        const int32_t nNumber = ReadI32(pStream);
        if (nNumber == INT32_MIN)
            ThrowDamaged();
        CModelObject* pMaster = nullptr;
        if (nNumber < 0) {
            const CString portName = ReadName(pStream);
            if (bInStep)
                pMaster = wd_definition::FindPort(pDefinition, portName, status);
        } else {
            const int16_t nPin = ReadI16(pStream);
            if (bKeep && m_pMaster != nullptr)
                pMaster = FindChildById(m_pMaster, nPin, status);
            auto* pRange = nKind == WD_KIND_NAMED_MIRROR_CHILD ? dynamic_cast<CRangePin*>(pMaster) : nullptr;
            if (pRange != nullptr) {
                CRangeMemberPin* pMember = pRange->GetMember(membersRead[pRange]++, status);
                pMaster = pMember;
                if (pMember != nullptr)
                    static_cast<CNamedMirrorChild*>(pMirror.get())->SetMemberName(pMember->GetMemberName());
            } else if (pMaster != nullptr && nKind == WD_KIND_NAMED_MIRROR_CHILD) {
                // The pin is no range pin any more: the record stands for the pin itself.
                static_cast<CNamedMirrorChild*>(pMirror.get())->SetMemberName(pMaster->GetName(status));
            }
        }
        if (bKeep && pMaster != nullptr) {
            pMirror->SetNumber(status, std::abs(nNumber));
            pMirror->SetMaster(status, pMaster);
            m_pinMirrors->push_back(std::move(pMirror));
        }
    }
    bInStep = bInStep && bExpandable;

    nCount = ReadCount(pStream, kMinNetRecord);
    if (bKeep && nCount > 0)
        m_netMirrors.emplace();
    for (int i = 0; i < nCount; ++i) {
        auto pMirror = std::make_unique<CMirroredValue>(this);
        pMirror->Load(status, pStream);
        if (status.IsFailure())
            return status;
        const int32_t nNumber = ReadI32(pStream);
        const CString netName = ReadName(pStream);
        CModelObject* pNet = bInStep ? wd_definition::FindNetByName(pDefinition, netName, status) : nullptr;
        if (pNet != nullptr) {
            pMirror->SetNumber(status, nNumber);
            pMirror->SetMirrored(status, pNet);
            m_netMirrors->push_back(std::move(pMirror));
        }
    }

    nCount = ReadCount(pStream, kMinElementRecord);
    if (bKeep && nCount > 0)
        m_elementMirrors.emplace();
    for (int i = 0; i < nCount; ++i) {
        auto pMirror = std::make_unique<CMirroredChild>(this);
        pMirror->Load(status, pStream);
        if (status.IsFailure())
            return status;
        const int32_t nNumber = ReadI32(pStream);
        const int32_t nElementId = ReadI32(pStream);
        CModelObject* pElement = nullptr;
        const int nPages = bInStep ? wd_definition::GetPageCount(pDefinition) : 0;
        for (int j = 0; j < nPages && pElement == nullptr; ++j) {
            CStatus pageStatus;
            if (CDrawingPage* pPage = wd_definition::LoadPage(pDefinition, j, pageStatus))
                pElement = pPage->FindElement65ById(nElementId, pageStatus);
        }
        if (pElement != nullptr) {
            pMirror->SetNumber(status, nNumber);
            AddElementMirror(pElement, nElementId, std::move(pMirror));
        }
    }

    nCount = ReadCount(pStream, kMinChildRecord);
    if (bKeep && nCount > 0)
        m_children.emplace();
    for (int i = 0; i < nCount; ++i) {
        auto pChild = std::make_unique<CInstanceItem>(this);
        pChild->LoadBase(status, pStream);
        if (status.IsFailure())
            return status;
        const int32_t nNumber = ReadI32(pStream);
        const int32_t nElementId = ReadI32(pStream);
        CStatus findStatus;
        auto* pElement =
            bInStep
                ? dynamic_cast<CElementItem*>(wd_definition::FindCopyOf(pDefinition, nElementId, findStatus))
                : nullptr;
        if (pElement == nullptr) {
            // A removed node: its whole stored subtree goes, and the stream stays in step.
            status = pChild->ReadBody(pStream, nDepth + 1, false);
            if (status.IsFailure())
                return status;
            continue;
        }
        pChild->SetNumber(status, nNumber);
        pChild->SetMaster(status, pElement);
        status = pChild->ReadBody(pStream, nDepth + 1, true);
        if (status.IsFailure())
            return status;
        m_children->Put(nElementId, std::move(pChild));
    }
    return CStatus();
}

void CInstanceItem::LoadTree(CStatus& result, CFile* pStream) {
    result = RunGuarded([&] { return ReadBody(pStream, 0, true); });
}

void CInstanceItem::SkipTree(CStatus& result, CFile* pStream) {
    result = RunGuarded([&] { return ReadBody(pStream, 0, false); });
}
