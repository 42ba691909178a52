/*
 * Splices define lines in after a shader text's first line, or at the end when the text has no
 * newline.
 */
#include "framework/graphics/RyShaderSource.h"

std::string RyShaderSourceWithDefines(const std::string& fileName, const std::string& defines)
{
    std::string text = RyShaderSource(fileName);
    const std::string::size_type lineEnd = text.find('\n');
    text.insert(lineEnd == std::string::npos ? text.size() : lineEnd + 1, defines);
    return text;
}
