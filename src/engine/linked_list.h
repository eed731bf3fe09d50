#pragma once
// The one container of the game's managers: a singly linked list of owned items with one built-in
// cursor. Its exact semantics (one shared cursor, linear walks, no cached tail) are relied on by every
// manager that walks or edits a list.

template <typename T>
struct ListNode {
    T* value = nullptr;
    ListNode* next = nullptr;
};

template <typename T>
class LinkedList {
public:
    LinkedList() = default;
    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;
    ~LinkedList() { Clear(); }

    // Links `node` at the tail; refuses (null) a node already in the list. The cursor does not move.
    ListNode<T>* Append(ListNode<T>* node) {
        if (node == nullptr) {
            return nullptr;
        }
        if (head == nullptr) {
            node->next = nullptr;
            head = node;
            return node;
        }
        ListNode<T>* tail = head;
        for (;;) {
            if (tail == node) {
                return nullptr;
            }
            if (tail->next == nullptr) {
                break;
            }
            tail = tail->next;
        }
        node->next = nullptr;
        tail->next = node;
        return node;
    }

    // Convenience for the common case: a new node for `value`, owned by the list from now on.
    ListNode<T>* Append(T* value) {
        auto* node = new ListNode<T>;
        node->value = value;
        return Append(node);
    }

    void Clear() {
        ListNode<T>* node = head;
        while (node != nullptr) {
            ListNode<T>* next = node->next;
            delete node->value;
            delete node;
            node = next;
        }
        head = nullptr;
        cursor = nullptr;
    }

    bool First() {
        cursor = head;
        return head != nullptr;
    }

    bool Last() {
        cursor = head;
        if (cursor == nullptr) {
            return false;
        }
        while (cursor->next != nullptr) {
            cursor = cursor->next;
        }
        return true;
    }

    bool Next() {
        if (cursor == nullptr) {
            return false;
        }
        cursor = cursor->next;
        return cursor != nullptr;
    }

    bool Previous() {
        if (cursor == nullptr || cursor == head) {
            return false;
        }
        ListNode<T>* node = head;
        while (node != nullptr && node->next != cursor) {
            node = node->next;
        }
        if (node == nullptr) {
            return false;
        }
        cursor = node;
        return true;
    }

    T* Current() const { return cursor != nullptr ? cursor->value : nullptr; }

    // Unlinks `node`, releasing it and its item. Removing the node at the cursor leaves no cursor (a
    // walk goes on with First), so a stray Next or Current cannot touch the freed node.
    bool Remove(ListNode<T>* node) {
        if (head == nullptr || node == nullptr) {
            return false;
        }
        if (node == head) {
            head = node->next;
        } else {
            ListNode<T>* prev = head;
            while (prev != nullptr && prev->next != node) {
                prev = prev->next;
            }
            if (prev == nullptr) {
                return false;
            }
            prev->next = node->next;
        }
        if (cursor == node) {
            cursor = nullptr;
        }
        delete node->value;
        delete node;
        return true;
    }

    ListNode<T>* cursor = nullptr;
    ListNode<T>* head = nullptr;
};

// How many items `list` holds, none for no list: a walk of the whole list.
template <typename T>
int CountItems(const LinkedList<T>* list) {
    int n = 0;
    for (const ListNode<T>* node = list != nullptr ? list->head : nullptr; node != nullptr;
         node = node->next) {
        ++n;
    }
    return n;
}
