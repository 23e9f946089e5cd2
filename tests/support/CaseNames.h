#pragma once
// Names of parameterised test cases from the "what" text of their case: letters and digits
// kept, everything else an underscore.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testsupport {

struct CaseNameFromWhat {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    }
};

}  // namespace testsupport
