// Command numbers of the project window: the design's items, its modes, its list links and saving
// every design. The ids are the project document's own.
#pragma once

#include "platform/win/types.h"

constexpr UINT ID_DESIGN_NEW_LIKE_THIS = 0x8880; // a new design of the project's file type
constexpr UINT ID_DESIGN_NEW_CONTAINER = 0x8881;
constexpr UINT ID_DESIGN_NEW_CHILDREN = 0x8882; // a new sheet in each selected container
constexpr UINT ID_DESIGN_OPEN_SHEET = 0x8883;   // the selected sheets, the first one activated
constexpr UINT ID_DESIGN_OPEN_SHEET2 = 0x8884;  // the selected sheets, the tree kept active
constexpr UINT ID_DESIGN_NOTICE = 0x8885;
constexpr UINT ID_DESIGN_NOTICE2 = 0x8886; // the same notice, from the File menu beside the saves
constexpr UINT ID_DESIGN_RENAME = 0x8887;
constexpr UINT ID_DESIGN_MODE1 = 0x8888;         // the tree of containers
constexpr UINT ID_DESIGN_MODE2 = 0x8889;         // the tree of instances
constexpr UINT ID_DESIGN_DOCUMENT_INFO = 0x888A; // the design's document properties
constexpr UINT ID_DESIGN_REMOVE_STORED = 0x888B; // the stored hierarchy data left out of the next save
constexpr UINT ID_DESIGN_NAME_PAIR = 0x888C;
constexpr UINT ID_DESIGN_SET_CURRENT = 0x888D;  // the selected container becomes the design's own
constexpr UINT ID_DESIGN_EDIT_LINK = 0x888E;    // the selected list link's source file and list
constexpr UINT ID_DESIGN_RELOAD_LINKS = 0x888F; // the selected list links made again from their sources
constexpr UINT ID_DESIGN_SAVE_ALL = 0x8890;
constexpr UINT ID_DESIGN_LIST_CLOSE = 0x8891;   // the object list shows no table until the selection changes
constexpr UINT ID_DESIGN_LINK_TO_LIST = 0x8892; // the selected link bound to a list of an open design
