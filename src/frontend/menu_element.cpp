#include "frontend/menu_element.h"

MenuElementBase::~MenuElementBase() {
    if (values == nullptr) {
        return;
    }
    // The list owns its nodes only: unhook the texts before it releases them.
    for (ListNode<const char>* node = values->head; node != nullptr; node = node->next) {
        node->value = nullptr;
    }
    delete values;
}
