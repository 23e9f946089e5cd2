#include "engine/FolderTree.h"

#include <vector>

CFolderNode::~CFolderNode() { Clear(); }

void CFolderNode::Clear()
{
    m_mapFiles.clear();
    // Each folder's sub-folders are taken out of it before it is deleted, so that deleting a
    // folder never descends: a tree as deep as the file system allows needs no stack for it.
    std::vector<std::unique_ptr<CFolderNode>> pending;
    for (auto& entry : m_mapFolders)
        pending.push_back(std::move(entry.second));
    m_mapFolders.clear();
    while (!pending.empty()) {
        std::unique_ptr<CFolderNode> folder = std::move(pending.back());
        pending.pop_back();
        folder->m_mapFiles.clear();
        for (auto& entry : folder->m_mapFolders)
            pending.push_back(std::move(entry.second));
        folder->m_mapFolders.clear();
    }
    // The roots live across compares; the next scan says afresh whether they could be listed.
    m_bListFailed = false;
}
