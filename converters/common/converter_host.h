// What a converter asks of the project document it runs for: the design's mode and documents,
// the bracket around a bulk change, the walks over the design's tree, and the modified flag.
// The project document implements it; the converters never see the front end.
#pragma once

#include "platform/afx/core/string.h"
#include "platform/win/types.h"

class CDesignTreeDoc;
class CModelDocument;

// Codes of the bulk-change bracket.
enum : int {
    WD_CHANGE_TAB_IMPORT = 3,
    WD_CHANGE_RECORD_EXPORT = 5,
    WD_CHANGE_RECORD_EXPORT2 = 8,
};

class CConverterHost {
public:
    virtual ~CConverterHost() = default;

    // 1: the containers' tree (page tables), 2: the instances' tree, 3: a second-family design
    // (list entries and items).
    virtual int GetConverterMode() const = 0;
    // The design the tables of the mode are read from and written to: in modes 1 and 2 the
    // first-family design, in mode 3 the second-family one; null when none is loaded.
    virtual CModelDocument* GetConverterDocument() const = 0;
    // What the tree's enumerators walk.
    virtual CDesignTreeDoc* GetConverterTree() = 0;
    // Called before and after a bulk change of the design (the sheets drop their tools first and
    // rebuild their shapes after).
    virtual void BeginChange(int nCode, int nArgument) = 0;
    virtual void EndChange(int nCode, int nArgument) = 0;
    virtual void SetConverterModified() = 0;
};

// The canonical key of a design path: the resolved absolute path, case kept.
CString CanonicalDesignKey(const CString& path);

// Hooks the application installs; without them progress never cancels and the log is not
// offered.
struct CConverterHooks {
    // Opens the progress window with a title and a text (string numbers).
    void (*pfnBeginProgress)(UINT nTitle, UINT nText) = nullptr;
    // TRUE when the user cancelled.
    BOOL (*pfnCheckProgress)() = nullptr;
    void (*pfnEndProgress)() = nullptr;
    // Offers to show the message log after an error (the question's string number).
    void (*pfnOfferLog)(UINT nQuestion) = nullptr;
};

// Installs the hooks and returns those they replace.
CConverterHooks SetConverterHooks(const CConverterHooks& hooks);
const CConverterHooks& GetConverterHooks();
