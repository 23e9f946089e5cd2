#pragma once
// The scanned folder trees: one node per kept folder or file, its name held once, as the key of
// its parent's map. Both maps are ordered by CompareNoCase, so the compare merges two folders
// without sorting anything.
#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/NameOrder.h"

// What the listing gave for one item.
class CScanItem {
public:
    int64_t m_nSize = 0;          // bytes; 0 for a folder
    FILETIME m_ftLastWrite{};     // UTC, as listed
    DWORD m_dwAttributes = 0;     // Win32 attributes, as listed
};

class CFileNode : public CScanItem {
public:
    virtual ~CFileNode() = default;
};

class CFolderNode : public CScanItem {
public:
    using FolderMap = std::map<std::wstring, std::unique_ptr<CFolderNode>, CNoCaseLess>;
    using FileMap = std::map<std::wstring, std::unique_ptr<CFileNode>, CNoCaseLess>;

    CFolderNode() = default;
    CFolderNode(const CFolderNode&) = delete;
    CFolderNode& operator=(const CFolderNode&) = delete;
    // Deletes the folders below as Clear does, without descending.
    virtual ~CFolderNode();

    // Deletes every file, then every sub-folder after emptying it; the node itself stays,
    // empty and counted as listed. The depth of the tree costs no stack.
    void Clear();

    FolderMap m_mapFolders;  // the kept sub-folders
    FileMap m_mapFiles;      // the kept files
    // The folder could not be listed: its maps say nothing of what it holds.
    bool m_bListFailed = false;
};
