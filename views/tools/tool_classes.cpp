#include "views/tools/tool_classes.h"

#include "platform/afx/core/object.h"
#include "views/tools/tool_base.h"

void RegisterToolAndCommandClasses() {
    CRuntimeClass* const classes[] = {
        // The tool bases.
        RUNTIME_CLASS(CToolBase),
        RUNTIME_CLASS(CEditTool),
        RUNTIME_CLASS(CEditToolA),
    };
    for (CRuntimeClass* pClass : classes)
        AfxClassInit(pClass);
}
