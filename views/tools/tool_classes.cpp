#include "views/tools/tool_classes.h"

#include "platform/afx/core/object.h"
#include "views/commands/edit_command.h"
#include "views/tools/tool_base.h"

void RegisterToolAndCommandClasses() {
    CRuntimeClass* const classes[] = {
        // The tool bases.
        RUNTIME_CLASS(CToolBase),
        RUNTIME_CLASS(CEditTool),
        RUNTIME_CLASS(CEditToolA),
        // The edit commands of drawings.
        RUNTIME_CLASS(CEditCommand),
        RUNTIME_CLASS(CAddObjectsCommand),
        RUNTIME_CLASS(CDeleteObjectsCommand),
        RUNTIME_CLASS(CDuplicateObjectsCommand),
        RUNTIME_CLASS(CTranslateObjectsCommand),
        RUNTIME_CLASS(CResizeByHandleCommand),
        RUNTIME_CLASS(CRotateObjectsCommand),
        RUNTIME_CLASS(CMirrorObjectsCommand),
        RUNTIME_CLASS(CObjectEditCommand),
    };
    for (CRuntimeClass* pClass : classes)
        AfxClassInit(pClass);
}
