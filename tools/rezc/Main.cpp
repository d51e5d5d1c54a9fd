/*
 * Hands the encoders to the command line; their order must follow EncoderKind, whose values index
 * the table.
 */
#include "tools/rezc/Compiler.h"

#include <iostream>

int main(int argumentCount, char** arguments)
{
    const rezc::EncoderTable encoders = {rezc::EncodeRaw, rezc::EncodeIcon, rezc::EncodePixmap,
                                         rezc::EncodeAlert, rezc::EncodeErrorTable};
    return rezc::RunRezc(argumentCount, arguments, encoders, std::cerr);
}
