/*
 * Registers two clipboard formats and carries lists of objects through them as archived memory
 * blocks. WriteObjectListBlock stores a count and then the objects, and ReadObjectListBlock takes
 * them back in that order, accepting only classes derived from the given base. Both turn archive
 * exceptions into a plain failure result.
 */
#include "views/tools/drop_formats.h"

#include "graphics/objects/draw_obj.h"
#include "graphics/shapes/attr_record.h"
#include "platform/afx/archive/archive.h"
#include "platform/afx/core/exception.h"
#include "platform/afx/ole/shared_file.h"
#include "platform/win/clipboard/clipboard.h"

namespace {

// The archive buffer of both formats.
constexpr int kArchiveBuffer = 512;
// The least a member takes in the archive: its class or back-reference tag.
constexpr ULONGLONG kMinMemberBytes = 2;

// Zero means not registered yet, so a failed registration is tried again at the next call.
CLIPFORMAT s_graphicObjectsFormat = 0;
CLIPFORMAT s_pinRecordsFormat = 0;

} // namespace

void RegisterDropFormats() {
    if (s_graphicObjectsFormat == 0)
        s_graphicObjectsFormat =
            static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Wiredraw graphic objects"));
    if (s_pinRecordsFormat == 0)
        s_pinRecordsFormat = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Wiredraw pin records"));
}

CLIPFORMAT GetGraphicObjectsFormat() {
    RegisterDropFormats();
    return s_graphicObjectsFormat;
}

CLIPFORMAT GetPinRecordsFormat() {
    RegisterDropFormats();
    return s_pinRecordsFormat;
}

const CRuntimeClass* GetGraphicObjectsBase() {
    return RUNTIME_CLASS(CDrawObj);
}

const CRuntimeClass* GetPinRecordsBase() {
    return RUNTIME_CLASS(CAttrRecord);
}

BOOL ReadObjectListBlock(CFile* pFile, const CRuntimeClass* pBase,
                         std::vector<std::unique_ptr<CObject>>& rObjects) {
    rObjects.clear();
    if (pFile == nullptr)
        return FALSE;
    try {
        pFile->SeekToBegin();
        const ULONGLONG nBytes = pFile->GetLength();
        CArchive ar(pFile, CArchive::load | CArchive::bNoFlushOnDelete, kArchiveBuffer);
        const ULONGLONG nCount = ar.ReadCount();
        // Checked before reserve, so a damaged count cannot ask for a huge allocation: a block of
        // 100 bytes may claim at most 50 members.
        if (nCount > nBytes / kMinMemberBytes)
            AfxThrowArchiveException(CArchiveException::badIndex);
        rObjects.reserve(static_cast<size_t>(nCount));
        for (ULONGLONG i = 0; i < nCount; ++i) {
            // Throws if the stored class does not derive from pBase.
            CObject* pObject = ar.ReadObject(pBase);
            // A null member or one handed out twice would leave two owners or none.
            if (pObject == nullptr || ar.IsObjectShared(pObject))
                AfxThrowArchiveException(CArchiveException::badIndex);
            rObjects.emplace_back(pObject);
        }
        // A later member's own record may have named an earlier member again.
        for (const auto& pObject : rObjects) {
            if (ar.IsObjectShared(pObject.get()))
                AfxThrowArchiveException(CArchiveException::badIndex);
        }
        // Detaches the archive from the file; it had to stay open for the sharing checks above.
        ar.Abort();
    } catch (CException* e) {
        e->Delete();
        // Destroys the members read so far, so the caller gets the whole list or an empty one.
        rObjects.clear();
        return FALSE;
    }
    return TRUE;
}

HGLOBAL WriteObjectListBlock(const CObList& objects) {
    CSharedFile file;
    try {
        CArchive ar(&file, CArchive::store, kArchiveBuffer);
        ar.WriteCount(static_cast<DWORD_PTR>(objects.GetCount()));
        POSITION pos = objects.GetHeadPosition();
        while (pos != nullptr)
            ar.WriteObject(objects.GetNext(pos));
        // Flushes the buffer into the file; Detach would otherwise hand over a block lacking its
        // last bytes.
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return nullptr;
    }
    // The memory block now belongs to the caller.
    return file.Detach();
}
