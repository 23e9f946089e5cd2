#pragma once
// CHtmlReportFile: the text of a run log being built and the file it goes to. Templates of
// the resource library are appended to the text, their placeholders replaced, and each
// finished piece written out, so the text never holds more than one piece of the log.
#include <windows.h>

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

    void Append(const CString& text);

    // Creates the file (and its folder), replacing a file of that name, and writes the text
    // as its beginning. A file that cannot be created or written gives 2007.
    CErrorInfo SaveAs(const CString& path);

    // Appends the text to the open file and forces it to disk; a file error gives 2007.
    CErrorInfo Flush();

    // The text built so far and not yet written.
    const CString& GetText() const { return m_strText; }

private:
    CErrorInfo WriteText();

    CString m_strText;
    CFile m_file;
};
