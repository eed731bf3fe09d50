/*
 * Moves the mark in one pass over the whole element list, testing each old mark before overwriting
 * it, because the result depends on the earlier state.
 */
#include "frontend/menu_marks.h"

#include "frontend/menu.h"

bool MoveCheckMarkToHighlight(ElementType kind, const MenuElement* page) {
    bool confirmed = false;
    for (ListNode<MenuElement>* node = g_menu->elements->head; node != nullptr; node = node->next) {
        MenuElement& e = *node->value;
        if (e.kind != kind || (page != nullptr && e.parent != page)) {
            continue;
        }
        confirmed = confirmed || (e.highlighted && e.check_mark);
        e.check_mark = e.highlighted;
    }
    return confirmed;
}
