/*
 * Turns a source-document path stored in a design into the path of an existing file, and keeps the
 * process-wide table of page callbacks. The library folders and the table are function-local
 * statics, built on first use and reached through their accessors. A resolution reads the folder
 * list as it stands, so folders set later count only for later calls.
 */
#include "dbcore/document/external_copy.h"

#include "dbcore/document/model_document.h"
#include "foundation/merge_hook.h"

#include <sys/stat.h>

namespace {

CStringArray& LibraryFolders() {
    static CStringArray s_folders;
    return s_folders;
}

// Because stat follows symbolic links, a link to a regular file passes; a directory or a missing
// path does not.
bool IsRegularFile(const CString& path) {
    struct stat st {};
    return ::stat(path.GetString(), &st) == 0 && S_ISREG(st.st_mode);
}

// Keeps the trailing slash: "/a/b.x" gives "/a/", and a bare "b.x" gives "./".
CString FolderOf(const CString& path) {
    const int nSlash = path.ReverseFind('/');
    return nSlash >= 0 ? path.Left(nSlash + 1) : CString("./");
}

CString Joined(const CString& folder, const CString& relative) {
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] == '/')
        return folder + relative;
    return folder + "/" + relative;
}

CDesignPageServices& PageServices() {
    static CDesignPageServices s_services;
    return s_services;
}

} // namespace

void SetSourceLibraryFolders(const CStringArray& folders) {
    LibraryFolders().Copy(folders);
}

CStatus ResolveSourceDocumentPath(const CModelDocument& design, const CString& storedPath,
                                  CString& rResolved) {
    rResolved.Empty();
    CString path = storedPath;
    path.Replace('\\', '/');
    if (path.IsEmpty())
        return CStatus(WD_E_SOURCE_NOT_FOUND);
    if (path.GetLength() >= 2 && path[1] == ':') {
        // A drive-prefixed path of the system the design came from: its file name is searched.
        const int nSlash = path.ReverseFind('/');
        // "C:\lib\p.x" has become "C:/lib/p.x" and is cut to "p.x"; "C:p.x" has no slash, so only
        // its first two characters go.
        path = path.Mid(nSlash >= 0 ? nSlash + 1 : 2);
    }
    if (path[0] == '/') {
        if (!IsRegularFile(path))
            return CStatus(WD_E_SOURCE_NOT_FOUND);
        rResolved = path;
        return CStatus();
    }
    CString designPath = design.GetPathName();
    designPath.Replace('\\', '/');
    // Order decides: the first regular file wins, so a file beside the design hides one of the
    // same name in a library folder.
    CStringArray candidates;
    candidates.Add(Joined(FolderOf(designPath), path));
    for (int i = 0; i < LibraryFolders().GetSize(); ++i)
        candidates.Add(Joined(LibraryFolders()[i], path));
    for (int i = 0; i < candidates.GetSize(); ++i) {
        if (IsRegularFile(candidates[i])) {
            rResolved = candidates[i];
            return CStatus();
        }
    }
    return CStatus(WD_E_SOURCE_NOT_FOUND);
}

void InstallDesignPageServices(const CDesignPageServices& services) {
    CDesignPageServices& s = PageServices();
    MergeHook(s.pfnTouchItem, services.pfnTouchItem);
    MergeHook(s.pfnRebindReferences, services.pfnRebindReferences);
    MergeHook(s.pfnBeginCapture, services.pfnBeginCapture);
    MergeHook(s.pfnEndCapture, services.pfnEndCapture);
    MergeHook(s.pfnRebuild, services.pfnRebuild);
    MergeHook(s.pfnProcessRecords, services.pfnProcessRecords);
    MergeHook(s.pfnCollectInstances, services.pfnCollectInstances);
    MergeHook(s.pfnGetInstanceBinding, services.pfnGetInstanceBinding);
    MergeHook(s.pfnReplaceInstance, services.pfnReplaceInstance);
}

CDesignPageServices ReplaceDesignPageServices(const CDesignPageServices& services) {
    // Copied by value before the assignment; a reference would show the new table.
    const CDesignPageServices previous = PageServices();
    PageServices() = services;
    return previous;
}

const CDesignPageServices& GetDesignPageServices() {
    return PageServices();
}
