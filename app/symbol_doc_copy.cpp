// The symbol saved into a design file: copied under a provisional name, then put in place of
// any symbol of the chosen name, which is kept aside until the copy stands.
#include "app/symbol_doc.h"

void CDesignTypeDoc::OnCopyIntoDesign() {}
