/*
 * Prints what the kernel accounts to this process: first the totals from smaps_rollup, then the
 * resident size of the mappings in smaps, summed by name and sorted. Both passes walk their file
 * line by line and pick numbers out with Field, where -1 means that the line holds something else.
 * A mapping's name comes from its header line and holds for the field lines under it until the
 * next header.
 */
#include "memory_report.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// kB of a "Name:   123 kB" line, or -1.
long Field(const std::string& line, const char* name) {
    if (line.rfind(name, 0) != 0) {
        return -1;
    }
    // stol skips the blanks and stops at the unit: "Rss:   123 kB" gives 123.
    return std::stol(line.substr(std::string(name).size()));
}

}  // namespace

void PrintResidentMemory(int top) {
    std::ifstream rollup("/proc/self/smaps_rollup");
    long rss = 0, anonymous = 0;
    for (std::string line; std::getline(rollup, line);) {
        if (long v = Field(line, "Rss:"); v >= 0) {
            rss = v;
        } else if (long a = Field(line, "Anonymous:"); a >= 0) {
            anonymous = a;
        }
    }
    std::printf("resident at the menu    %7.1f MB  (anonymous %.1f MB, file-backed %.1f MB)\n", rss / 1024.0,
                anonymous / 1024.0, (rss - anonymous) / 1024.0);
    // Resident kB per mapped file ("[heap]", "[anon]" for nameless mappings).
    std::map<std::string, long> by_name;
    std::ifstream smaps("/proc/self/smaps");
    std::string name;
    for (std::string line; std::getline(smaps, line);) {
        // A mapping's header starts with its address range; its fields start with a name and a colon.
        if (line.substr(0, line.find(' ')).find('-') != std::string::npos) {
            std::istringstream fields(line);
            std::string range, perms, offset, device, inode;
            fields >> range >> perms >> offset >> device >> inode;
            // The rest of the line is the path, read whole because it may hold blanks.
            std::getline(fields, name);
            name.erase(0, name.find_first_not_of(' '));
            if (name.empty()) {
                name = "[anon]";
            }
        } else if (long v = Field(line, "Rss:"); v >= 0) {
            by_name[name] += v;
        }
    }
    std::vector<std::pair<long, std::string>> sorted;
    for (const auto& [n, kb] : by_name) {
        sorted.emplace_back(kb, n);
    }
    // Pairs compare by size first, and the reversed range puts the largest in front.
    std::sort(sorted.rbegin(), sorted.rend());
    for (int i = 0; i < top && i < static_cast<int>(sorted.size()); ++i) {
        std::printf("  %7.1f MB  %s\n", sorted[i].first / 1024.0, sorted[i].second.c_str());
    }
}
