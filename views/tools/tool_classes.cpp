#include "views/tools/tool_classes.h"

#include "platform/afx/core/object.h"
#include "views/commands/design_type_commands.h"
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
        // The symbol editor's.
        RUNTIME_CLASS(CDesignTypeDeleteCommand),
        RUNTIME_CLASS(CDesignTypeAddCommand),
        RUNTIME_CLASS(CDesignTypeDuplicateCommand),
        RUNTIME_CLASS(CDesignTypeTranslateCommand),
        RUNTIME_CLASS(CDesignTypeResizeCommand),
        RUNTIME_CLASS(CDesignTypeRotateCommand),
        RUNTIME_CLASS(CDesignTypeMirrorCommand),
        RUNTIME_CLASS(CMovePinsCommand),
    };
    for (CRuntimeClass* pClass : classes)
        AfxClassInit(pClass);
    RegisterMouseToolClasses();
}
