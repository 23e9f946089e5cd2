#pragma once
// CHtmlReportFile: the text of a run log being built and the file it goes to. Templates of
// the resource library are appended to the text, their placeholders replaced, and each
// finished piece written out, so the text never holds more than one piece of the log.
#include <windows.h>

#include <functional>

#include "classlib/AfxFile.h"
#include "classlib/AfxString.h"
#include "common/ErrorInfo.h"

class CHtmlReportFile {
public:
    CHtmlReportFile() = default;
    CHtmlReportFile(const CHtmlReportFile&) = delete;
    CHtmlReportFile& operator=(const CHtmlReportFile&) = delete;
    // Text that was never written out is dropped; the file is closed.
    ~CHtmlReportFile();

    // Appends the HTML resource 'id' of the resource library (its text up to the first NUL).
    // With blankFirst, the first character of the text becomes a blank. A template that cannot
    // be found or loaded gives 2006 with its display name and leaves the text as it was.
    CErrorInfo LoadTemplate(UINT id, const CString& displayName, bool blankFirst);

    // Replaces every occurrence, left to right; inserted text is not searched again. Returns
    // the number of replacements.
    int ReplaceAll(const CString& placeholder, const CString& value);

    // Replaces every occurrence, left to right, by the text that 'appendValue' appends through
    // Append, called once per occurrence; inserted text is not searched again. For a value too
    // long to be held whole, such as the rows of a section: while it runs, the text is written
    // to the open file (without forcing it to disk) each time it has grown to kWriteOutLength
    // characters, so that the file gets what ReplaceAll and a Flush would give it. A file error
    // gives 2007; the text is then dropped, and the file may hold part of it.
    CErrorInfo ReplaceAllWritingOut(const CString& placeholder, const std::function<void()>& appendValue);
    static constexpr int kWriteOutLength = 1 << 16;

    void Append(const CString& text);

    // Creates the file (and its folder), replacing a file of that name, and writes the text
    // as its beginning. A file that cannot be created or written gives 2007.
    CErrorInfo SaveAs(const CString& path);

    // Appends the text to the open file and forces it to disk; a file error gives 2007.
    CErrorInfo Flush();

    // The text built so far and not yet written.
    const CString& GetText() const { return m_strText; }

private:
    CErrorInfo WriteText(bool toDisk);

    CString m_strText;
    CFile m_file;
    // Within ReplaceAllWritingOut: Append writes long text out, and after a failed write drops
    // what follows.
    bool m_bWritingOut = false;
    CErrorInfo m_errWriteOut;
};
