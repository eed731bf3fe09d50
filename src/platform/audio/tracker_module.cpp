/*
 * Wraps one libopenmpt module, which the object owns from Load to its destructor. Seeking,
 * settings and rendering all act on that module's single play position and state. No lock is taken
 * here, so a caller that renders on one thread and seeks on another must keep the calls apart.
 */
#include "platform/audio/tracker_module.h"

#include <libopenmpt/libopenmpt.h>

namespace audio {

std::unique_ptr<TrackerModule> TrackerModule::Load(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) {
        return nullptr;
    }
    openmpt_module* module =
        openmpt_module_create_from_memory2(bytes.data(), bytes.size(), openmpt_log_func_silent, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, nullptr);
    if (module == nullptr) {
        return nullptr;
    }
    // The constructor is private, which rules out make_unique.
    return std::unique_ptr<TrackerModule>(new TrackerModule(module));
}

TrackerModule::~TrackerModule() {
    openmpt_module_destroy(module_);
}

int TrackerModule::OrderCount() const {
    return openmpt_module_get_num_orders(module_);
}

int TrackerModule::RowCount(int order) const {
    if (order < 0 || order >= OrderCount()) {
        return 0;
    }
    int pattern = openmpt_module_get_order_pattern(module_, order);
    if (pattern < 0 || pattern >= openmpt_module_get_num_patterns(module_)) {
        return 0;  // a skip or end marker in the order list
    }
    return openmpt_module_get_pattern_num_rows(module_, pattern);
}

bool TrackerModule::SetPosition(int order, int row) {
    // RowCount gives 0 for a bad order or a marker, so this one test rejects those too. A pattern
    // of 64 rows accepts 0 to 63.
    if (row < 0 || row >= RowCount(order)) {
        return false;
    }
    openmpt_module_set_position_order_row(module_, order, row);
    return true;
}

int TrackerModule::Order() const {
    return openmpt_module_get_current_order(module_);
}

int TrackerModule::Row() const {
    return openmpt_module_get_current_row(module_);
}

void TrackerModule::SetLooping(bool looping) {
    // -1 repeats without end; 0 plays the module once.
    openmpt_module_set_repeat_count(module_, looping ? -1 : 0);
}

void TrackerModule::SetRamping(bool ramping) {
    // -1 is libopenmpt's own default ramping, 0 turns it off.
    openmpt_module_set_render_param(module_, OPENMPT_MODULE_RENDER_VOLUMERAMPING_STRENGTH, ramping ? -1 : 0);
}

// A frame is two floats, so `out` must hold twice `frames`.
std::size_t TrackerModule::Render(int frequency, std::size_t frames, float* out) {
    return openmpt_module_read_interleaved_float_stereo(module_, frequency, frames, out);
}

}  // namespace audio
