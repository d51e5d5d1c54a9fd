#pragma once

#include "tools/rezc/Encoders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

// A fresh folder for the source files of one test, removed with it.
class SourceFolder
{
public:
    SourceFolder()
    {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("rezc-") + test->test_suite_name() + "-" + test->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~SourceFolder() { std::filesystem::remove_all(path_); }

    std::string Write(const std::string& name, const std::string& text) const
    {
        std::string file = (path_ / name).string();
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

private:
    std::filesystem::path path_;
};

// Runs an encoder that must refuse its source and returns what it raised.
inline rezc::InputError ExpectInputError(const std::function<rezc::Bytes()>& encode)
{
    try {
        encode();
    } catch (const rezc::InputError& error) {
        return error;
    }
    ADD_FAILURE() << "the source was accepted";
    return rezc::InputError("", -1, "");
}

// Big-endian readers for checking stored layouts.
inline uint32_t Read32(const rezc::Bytes& bytes, size_t at)
{
    return uint32_t(bytes.at(at)) << 24 | uint32_t(bytes.at(at + 1)) << 16 |
           uint32_t(bytes.at(at + 2)) << 8 | bytes.at(at + 3);
}

inline uint16_t Read16(const rezc::Bytes& bytes, size_t at)
{
    return static_cast<uint16_t>(bytes.at(at) << 8 | bytes.at(at + 1));
}
