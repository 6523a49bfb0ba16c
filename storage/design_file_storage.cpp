// The design-file storage: its installation as the engine's default, Open and the loads'
// dispatch. Saving lives in design_file_save.cpp and design_file_collections.cpp, the steps of an
// open in design_file_open.cpp, the loaders in document_loaders.cpp.
#include "storage/design_file_storage.h"

#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/model_document.h"
#include "dbcore/model_engine.h"
#include "storage/design_file_layout.h"
#include "storage/storage_refs.h"
#include "storage/stream_io.h"

using namespace wd_storage;

extern "C" {
int wd_storage_installed = 1;
}

namespace {

const bool s_bInstalled = [] {
    CModelEngine::SetDefaultStorage(&CDesignFileStorage::Instance());
    // Registry entries carry the version pair that the header does.
    g_wFormatVersionMajor = static_cast<uint16_t>(wd_design_file::kFormatVersionMajor);
    g_wFormatVersionMinor = static_cast<uint16_t>(wd_design_file::kFormatVersionMinor);
    return true;
}();

} // namespace

CDesignFileStorage& CDesignFileStorage::Instance() {
    static CDesignFileStorage s_storage;
    return s_storage;
}

CStatus CDesignFileStorage::Open(CModelDocument& document) {
    CStatus ignored;
    if (document.GetKind(ignored) == WD_KIND_ALT_DOCUMENT)
        if (auto* pAlt = dynamic_cast<CAltFormatDocument*>(&document))
            return OpenSecondFormat(*pAlt);
    if (document.GetKind(ignored) != WD_KIND_MODEL_DOCUMENT)
        return CStatus(wd_design_file::WD_E_NOT_A_DESIGN_FILE);
    return RunCatching([&] {
        CRef<IStorage> root;
        const HRESULT hr = OpenDesignFileForLoad(document, root);
        if (FAILED(hr))
            return CStatus().FromStorageError(hr);
        CStatus status;
        ReadHeaderStream(document, status, root.Get());
        if (status.IsFailure())
            return status;
        LoadCollections(document, status, root.Get());
        if (status.IsFailure())
            return status;
        document.SetModifiedFlag(FALSE);
        return CStatus();
    });
}

CModelObject* CDesignFileStorage::LoadElement(CModelDocument& document, int nKind, LPCSTR lpszName,
                                              CStatus& status) {
    const CNameRegistry* pRegistry = document.GetCollection(nKind);
    if (pRegistry == document.GetNamedLists())
        return LoadNamedList(document, lpszName, status);
    if (pRegistry == document.GetItemContainers())
        return LoadItemContainer(document, lpszName, status);
    if (pRegistry == document.GetDrawings())
        return LoadDrawing(document, lpszName, status);
    if (pRegistry == document.GetGraphicContainers())
        return LoadGraphicContainer(document, lpszName, status);
    if (pRegistry == document.GetKind36Elements())
        return LoadKind36Element(document, lpszName, status);
    // Titled drawings and string-list items come only with the named lists that hold them.
    status = WD_E_NOT_FOUND;
    return nullptr;
}
