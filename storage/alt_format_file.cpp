// The file of the second document format (kind 4): a design file's layout whose header stream
// is the second format's own, with the setting value, the item-number counter and the main
// item's name after the header tables, and the hierarchy stream beside it. The save protocol is
// the design file's (design_file_save.cpp); the hierarchy stream is read and written by the
// document's hierarchy (design_hierarchy.cpp).
#include "dbcore/document/alt_format_document.h"
#include "storage/design_file_layout.h"
#include "storage/design_file_storage.h"
#include "storage/design_hierarchy.h"
#include "storage/storage_refs.h"
#include "storage/stream_io.h"

#include <cstring>

using namespace wd_record;
using namespace wd_storage;
using namespace wd_design_file;

std::unique_ptr<CDocumentHierarchy> CDesignFileStorage::CreateHierarchy(CAltFormatDocument& document) {
    return std::make_unique<CDesignHierarchy>(document);
}

CStatus CDesignFileStorage::OpenSecondFormat(CAltFormatDocument& document) {
    CString mainName;
    CStatus status = RunCatching([&] {
        CRef<IStorage> root;
        const HRESULT hr = OpenDesignFileForLoad(document, root);
        if (FAILED(hr))
            return CStatus().FromStorageError(hr);
        CStatus result = ReadStream(root.Get(), kAltHeaderStream, [&](CFile* pStream) {
            CHeaderStart start;
            if (CStatus read = ReadHeaderStart(pStream, kAltSignature, start); read.IsFailure())
                return read;
            CStatus tables;
            ReadHeaderTables(document, tables, pStream);
            if (tables.IsFailure())
                return tables;
            const int32_t nSetting = ReadI32(pStream);
            const int32_t nItemCounter = ReadI32(pStream);
            const int16_t nLength = ReadI16(pStream);
            if (nLength < 0)
                ThrowBadRecord();
            if (nLength > 0) {
                if (static_cast<ULONGLONG>(nLength) + 1 > BytesLeft(pStream))
                    ThrowBadRecord();
                char* p = mainName.GetBuffer(nLength + 1);
                ReadExact(pStream, p, static_cast<UINT>(nLength) + 1);
                if (p[nLength] != 0 || std::memchr(p, 0, static_cast<size_t>(nLength)) != nullptr)
                    ThrowBadRecord();
                mainName.ReleaseBuffer(nLength);
            }
            document.SetCreatedTime(CTime::FromTime32(start.nCreated));
            document.SetModifiedTime(CTime::FromTime32(start.nSaved));
            document.SetNameCounter(start.nCounter);
            CStatus ignored;
            document.SetSettingValue(ignored, nSetting);
            document.SetItemCounter(nItemCounter);
            return CStatus();
        });
        if (result.IsFailure())
            return result;
        LoadCollections(document, result, root.Get());
        return result;
    });
    if (status.IsFailure())
        return status;
    // The file is released: the main item is read on its own, as every on-demand load is.
    document.AttachMainItem(nullptr);
    if (!mainName.IsEmpty()) {
        CStatus ignored;
        document.AttachMainItem(document.LoadItemContainer(mainName, ignored));
    }
    document.SetModifiedFlag(FALSE);
    return CStatus();
}

CStatus CDesignFileStorage::WriteAltHeader(CAltFormatDocument& document, IStorage* pRoot) {
    return WriteStream(pRoot, kAltHeaderStream, [&](CFile* pStream) {
        CStatus status = WriteHeaderStart(document, pStream, kAltSignature);
        if (status.IsFailure())
            return status;
        WriteI32(pStream, document.GetSettingValue());
        WriteI32(pStream, document.GetItemCounter());
        CModelObject* pMain = document.GetMainItem();
        const CString name = pMain != nullptr ? pMain->GetName(status) : CString();
        if (name.GetLength() > INT16_MAX)
            return CStatus(WD_E_COUNT_TOO_LARGE);
        // A document without a main item writes the length 0 alone.
        WriteI16(pStream, static_cast<int16_t>(name.GetLength()));
        if (!name.IsEmpty())
            pStream->Write(name.GetString(), static_cast<UINT>(name.GetLength()) + 1);
        return CStatus();
    });
}
