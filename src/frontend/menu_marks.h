#pragma once
// Level tiles and player entries are chosen in two clicks: the first moves the check mark to the element
// clicked, a click on the element already marked confirms it.
#include "frontend/menu_element.h"

// Moves the check mark of every element of `kind` (on `page`, or on every page when null) to the
// highlighted one, the one just clicked; true when that one carried the mark already.
bool MoveCheckMarkToHighlight(ElementType kind, const MenuElement* page);
