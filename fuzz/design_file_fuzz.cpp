// libFuzzer target over the design-file reader: the input is a file that the storage opens as a
// design (header, registries or their rebuild, item directories), or else as a document of the
// second format (kind 4); every element that its registries list is then loaded, and every page of
// the containers among them. A file either opens or is refused with a status; a load either gives
// the element or a status and leaves its entry unloaded. A kind-4 document then builds its
// hierarchy from its main item and the hierarchy stream, and its design nets; a build either
// succeeds or keeps the tree it had. What opens is saved again under a new name, and that file
// must open.
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/model_document.h"
#include "dbcore/model_engine.h"
#include "storage/design_file_storage.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

struct MemFile {
    int fd = -1;
    std::string path;
    MemFile(const uint8_t* data, size_t size) {
        fd = memfd_create("design", 0);
        if (fd >= 0 && (size == 0 || write(fd, data, size) == static_cast<ssize_t>(size)))
            path = "/proc/self/fd/" + std::to_string(fd);
    }
    ~MemFile() {
        if (fd >= 0)
            close(fd);
    }
};

const std::string& ScratchFolder() {
    static const std::string s_folder = [] {
        char pattern[] = "/tmp/fuzz-design-XXXXXX";
        return std::string(mkdtemp(pattern) != nullptr ? pattern : "/tmp");
    }();
    return s_folder;
}

void LoadEverything(CModelDocument& document) {
    for (int nKind : {WD_KIND_NAMED_LIST, WD_KIND_ITEM_CONTAINER, WD_KIND_DRAWING33,
                      WD_KIND_GRAPHIC_CONTAINER, WD_KIND_KIND36}) {
        std::vector<CString> names;
        CNameRegistry* pRegistry = document.GetCollection(nKind);
        POSITION pos = pRegistry->GetStartPosition();
        CStatus status;
        while (CNameRegistryEntry* pEntry = pRegistry->IterNext(pos, status))
            if (!pEntry->deleted)
                names.push_back(pEntry->name);
        for (const CString& name : names) {
            CModelObject* pObject = document.LoadElement(nKind, name, status);
            // A failed load leaves the entry as it was.
            if (pObject == nullptr && pRegistry->Lookup(name) != nullptr &&
                pRegistry->Lookup(name)->object != nullptr)
                std::abort();
            // A stored item container's pages are read when first asked for.
            for (int i = 0; pObject != nullptr && i < pObject->GetStoredItemCount(status); ++i)
                pObject->LoadStoredItem(i, status);
        }
    }
}

// The hierarchy from the main item and the stored hierarchy, then the design nets and their walk.
void BuildHierarchy(CAltFormatDocument& document) {
    CStatus status;
    CChildItem* pBefore = document.GetTopInstance();
    document.BuildHierarchy(status);
    if (status.IsFailure() && pBefore != nullptr && document.GetTopInstance() != pBefore)
        std::abort(); // a failed build keeps the tree it had
    document.BuildNets(status);
    CAltDocItemIter nets(&document, 0);
    while (nets.Next(status) != nullptr) {
    }
    CStatus lookup;
    document.FindInstanceByPath("U1/U1", '/', FALSE, lookup);
}

// A second-format document: opened, loaded, its hierarchy built, saved again and reopened.
void RunSecondFormat(CModelEngine& engine, const std::string& path) {
    CDesignFileStorage& storage = CDesignFileStorage::Instance();
    CAltFormatDocument document(&engine, path.c_str());
    if (storage.Open(document) < 0)
        return;
    LoadEverything(document);
    BuildHierarchy(document);
    engine.MarkAllChanged(&document);
    const std::string copy = ScratchFolder() + "/copy2.dsn";
    unlink(copy.c_str());
    if (storage.SaveAs(document, copy.c_str()) >= 0) {
        CAltFormatDocument reopened(&engine, copy.c_str());
        if (storage.Open(reopened) < 0)
            std::abort();
        LoadEverything(reopened);
        BuildHierarchy(reopened);
    }
    unlink(copy.c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CModelEngine s_engine;
    MemFile file(data, size);
    if (file.path.empty())
        return 0;
    CDesignFileStorage& storage = CDesignFileStorage::Instance();
    CModelDocument document(&s_engine, file.path.c_str());
    if (storage.Open(document) < 0) {
        RunSecondFormat(s_engine, file.path);
        return 0;
    }
    LoadEverything(document);
    // Everything loaded is written again; a file the storage wrote opens.
    s_engine.MarkAllChanged(&document);
    const std::string copy = ScratchFolder() + "/copy.dsn";
    unlink(copy.c_str());
    if (storage.SaveAs(document, copy.c_str()) >= 0) {
        CModelDocument reopened(&s_engine, copy.c_str());
        if (storage.Open(reopened) < 0)
            std::abort();
        LoadEverything(reopened);
    }
    unlink(copy.c_str());
    return 0;
}
