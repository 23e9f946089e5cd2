#include "engine/FolderTree.h"

void CFolderNode::Clear()
{
    m_mapFiles.clear();
    for (auto it = m_mapFolders.begin(); it != m_mapFolders.end();) {
        it->second->Clear();
        it = m_mapFolders.erase(it);
    }
    // The roots live across compares; the next scan says afresh whether they could be listed.
    m_bListFailed = false;
}
