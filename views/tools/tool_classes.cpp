/*
 * Hands the run-time class records of the tool bases, the edit commands and the drop tools to the
 * class registry, then has the mouse tools add theirs.
 */
#include "views/tools/tool_classes.h"

#include "platform/afx/core/object.h"
#include "views/commands/design_type_commands.h"
#include "views/commands/doc_edit_command.h"
#include "views/commands/edit_command.h"
#include "views/tools/drop_tools.h"
#include "views/tools/tool_base.h"

void RegisterToolAndCommandClasses() {
    // RUNTIME_CLASS yields the address of a class's static record, so the registry may keep the
    // pointers after this local array is gone. The array order is the registration order; a new
    // class goes into its group here, with its header included above.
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
        // The sheets'.
        RUNTIME_CLASS(CDocEditCommand),
        RUNTIME_CLASS(CDocAddCommand),
        RUNTIME_CLASS(CDocDeleteCommand),
        RUNTIME_CLASS(CDocDuplicateCommand),
        RUNTIME_CLASS(CDocTranslateCommand),
        RUNTIME_CLASS(CDocResizeCommand),
        RUNTIME_CLASS(CDocRotateCommand),
        RUNTIME_CLASS(CDocMirrorCommand),
        RUNTIME_CLASS(CDocObjectEditCommand),
        // The drop tools.
        RUNTIME_CLASS(CDropTool),
        RUNTIME_CLASS(CDropTool2),
        RUNTIME_CLASS(CDropTool3),
        RUNTIME_CLASS(CDropTool4),
    };
    for (CRuntimeClass* pClass : classes)
        AfxClassInit(pClass);
    // Comes last so that the tool bases and the commands stand ahead of the mouse tools in the
    // registry.
    RegisterMouseToolClasses();
}
