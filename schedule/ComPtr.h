#pragma once
// Owners of what COM hands out: an interface pointer released when its owner goes, a text
// freed with CoTaskMemFree, and one CoInitialize matched by its CoUninitialize.
#include <windows.h>
#include <objbase.h>

#include <utility>

template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { Reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_p = std::exchange(other.m_p, nullptr);
        }
        return *this;
    }

    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

    // For an out parameter: whatever was held is released first.
    T** Put()
    {
        Reset();
        return &m_p;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }
    IUnknown** PutUnknown() { return reinterpret_cast<IUnknown**>(Put()); }

    void Reset()
    {
        if (m_p) {
            std::exchange(m_p, nullptr)->Release();
        }
    }

private:
    T* m_p = nullptr;
};

// A wide text allocated by COM for the caller.
class CoTaskText {
public:
    CoTaskText() = default;
    ~CoTaskText() { CoTaskMemFree(m_p); }
    CoTaskText(const CoTaskText&) = delete;
    CoTaskText& operator=(const CoTaskText&) = delete;

    LPWSTR* Put()
    {
        CoTaskMemFree(m_p);
        m_p = nullptr;
        return &m_p;
    }
    LPCWSTR Get() const { return m_p; }
    // The text, or an empty one when COM gave none.
    LPCWSTR GetOrEmpty() const { return m_p ? m_p : L""; }

private:
    LPWSTR m_p = nullptr;
};

// CoInitialize(NULL) for the owner's lifetime; CoUninitialize only after a successful start.
class CComInitialize {
public:
    CComInitialize() : m_hr(CoInitialize(nullptr)) {}
    ~CComInitialize()
    {
        if (SUCCEEDED(m_hr)) {
            CoUninitialize();
        }
    }
    CComInitialize(const CComInitialize&) = delete;
    CComInitialize& operator=(const CComInitialize&) = delete;

    HRESULT Result() const { return m_hr; }

private:
    HRESULT m_hr;
};
