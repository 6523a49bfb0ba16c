// What the symbol and drawing documents' copy into a design share: the copy dialog asks for the
// target design and the name, the target opens as a project, the object of that name is looked
// up there and refused while the target uses it, and the window that had the focus is active
// again afterwards; and, once the copy is shown, the document's move from its old project to the
// target.
#pragma once

#include "platform/afx/core/string.h"

#include <functional>

class CDesignDoc;
class CModelDocument;
class CModelObject;
class CSheetDocBase;

// Runs the command for pSource. findByName looks the chosen name up in the target; copyInto runs
// with the target, what findByName found (pSource itself, another object or none) and the name,
// unless another object of that name is in use there, which message nTargetUsesName reports.
void RunCopyIntoDesign(CModelObject* pSource, UINT nTargetUsesName,
                       const std::function<CModelObject*(CModelDocument&, const CString&)>& findByName,
                       const std::function<void(CDesignDoc*, CModelObject*, const CString&)>& copyInto);

// The document now shows pCopy of the target: its old project releases pSource and drops it, the
// target adopts it and rebuilds its tree.
void MoveToTargetProject(CSheetDocBase* pDoc, CModelObject* pSource, CDesignDoc* pTarget,
                         CModelObject* pCopy);
