// The main window's menu and keys: four pop-ups, and every key of the accelerator table shown by
// name beside its command in the menu.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "res/resource.h"

namespace {

// The name of an accelerator's key as a menu prints it after the tab: "Ctrl+N", "Del", "F4".
std::wstring KeyName(const ACCEL& accel)
{
    // The modifiers are added in the fixed order Ctrl, Alt, Shift, so the menu text has to use the
    // same order: S with FCONTROL and FSHIFT gives "Ctrl+Shift+S", and "Shift+Ctrl+S" in the menu
    // would not match.
    std::wstring name;
    if (accel.fVirt & FCONTROL)
        name += L"Ctrl+";
    if (accel.fVirt & FALT)
        name += L"Alt+";
    if (accel.fVirt & FSHIFT)
        name += L"Shift+";
    const std::map<WORD, std::wstring> named = {
        {VK_DELETE, L"Del"}, {VK_ESCAPE, L"Esc"}, {VK_HOME, L"Home"}, {VK_INSERT, L"Ins"}, {VK_RETURN, L"Enter"}};
    // Named keys are looked up first, because the last branch prints the key code itself as a
    // character. That works for letters and digits, whose virtual-key codes equal their character
    // codes. Function keys are numbered from VK_F1, so VK_F4 gives 3 + 1 and prints "F4".
    if (auto found = named.find(accel.key); found != named.end())
        name += found->second;
    else if (accel.key >= VK_F1 && accel.key <= VK_F24)
        name += L"F" + std::to_wstring(accel.key - VK_F1 + 1);
    else
        name += static_cast<wchar_t>(accel.key);
    return name;
}

struct MenuItem {
    UINT id;
    std::wstring text;
};

// Flattens the menu depth first. A pop-up contributes the commands inside it but no entry of its
// own.
std::vector<MenuItem> CommandItems(HMENU menu)
{
    std::vector<MenuItem> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        // The submenu is asked for before the id, because GetMenuItemID answers -1 for an item
        // that opens a pop-up, and that would end up in the list as a command.
        if (HMENU sub = GetSubMenu(menu, i)) {
            std::vector<MenuItem> inner = CommandItems(sub);
            items.insert(items.end(), inner.begin(), inner.end());
            continue;
        }
        const UINT id = GetMenuItemID(menu, i);
        if (id == 0)
            continue;  // a separator
        wchar_t text[128] = L"";
        GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
        items.push_back({id, text});
    }
    return items;
}

class MainFrameMenu : public testing::Test {
protected:
    // The menu and the accelerator table share one resource id and come from the test executable
    // itself, so the resources must be linked into it. A failed load leaves a null handle, which
    // the tests assert on before use.
    MainFrameMenu()
        : m_menu(LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME))),
          m_accel(LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME)))
    {
    }
    ~MainFrameMenu() override
    {
        // The menu is never attached to a window, so no window destroys it and the fixture has to.
        if (m_menu != nullptr)
            DestroyMenu(m_menu);
        if (m_accel != nullptr)
            DestroyAcceleratorTable(m_accel);
    }
    HMENU m_menu;
    HACCEL m_accel;
};

TEST_F(MainFrameMenu, HasFilesJobsCommandsAndHelpInThatOrder)
{
    ASSERT_NE(m_menu, nullptr);
    const wchar_t* expected[] = {L"&File", L"&Job", L"&Command", L"&Help"};
    ASSERT_EQ(GetMenuItemCount(m_menu), 4);
    for (int i = 0; i < 4; ++i) {
        wchar_t text[64] = L"";
        GetMenuStringW(m_menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        EXPECT_STREQ(text, expected[i]);
        EXPECT_NE(GetSubMenu(m_menu, i), nullptr);
    }
}

TEST_F(MainFrameMenu, EveryKeyIsNamedBesideItsCommandAndEveryNamedKeyWorks)
{
    ASSERT_NE(m_menu, nullptr);
    ASSERT_NE(m_accel, nullptr);
    // Called with a null buffer, CopyAcceleratorTableW returns the number of entries, which sizes
    // the vector for the second call.
    std::vector<ACCEL> keys(static_cast<size_t>(CopyAcceleratorTableW(m_accel, nullptr, 0)));
    CopyAcceleratorTableW(m_accel, keys.data(), static_cast<int>(keys.size()));
    EXPECT_EQ(keys.size(), 9u);

    // Maps each command to the text after the tab in its menu item. The loop over the table
    // removes each entry it matches, so what is left at the end are keys that the menu promises
    // and the table does not have.
    std::map<UINT, std::wstring> shownKey;
    for (const MenuItem& item : CommandItems(m_menu)) {
        const size_t tab = item.text.find(L'\t');
        if (tab != std::wstring::npos)
            shownKey[item.id] = item.text.substr(tab + 1);
    }
    for (const ACCEL& key : keys) {
        SCOPED_TRACE(testing::Message() << "command " << key.cmd);
        // KeyName reads the code as a virtual key, which holds only with this flag set.
        EXPECT_TRUE(key.fVirt & FVIRTKEY);
        EXPECT_TRUE(key.fVirt & FNOINVERT);
        ASSERT_EQ(shownKey.count(key.cmd), 1u) << "the menu shows no key for the command";
        EXPECT_EQ(shownKey[key.cmd], KeyName(key));
        // Because the entry is removed, a second accelerator for the same command would fail the
        // count check above: the test allows one key for each command.
        shownKey.erase(key.cmd);
    }
    EXPECT_TRUE(shownKey.empty()) << "a key shown in the menu that the table lacks";
}

}  // namespace
