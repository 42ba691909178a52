#include "game/core/Json.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace {

const nlohmann::json& NullValue()
{
    static const nlohmann::json null;
    return null;
}

const std::string& EmptyString()
{
    static const std::string empty;
    return empty;
}

Json::KeyLog* listeningLog = nullptr;

}  // namespace

Json::KeyLog::KeyLog(const Json& object) : watched(object.value), outer(listeningLog)
{
    listeningLog = this;
}

Json::KeyLog::~KeyLog()
{
    listeningLog = outer;
}

Json::Json(nlohmann::json value)
{
    if (!value.is_null() && !value.is_discarded()) {
        document = std::make_shared<const nlohmann::json>(std::move(value));
        this->value = document.get();
    }
}

Json::Json(const Object& members)
{
    nlohmann::json object = nlohmann::json::object();
    for (const auto& member : members) {
        object[member.first] = member.second.Raw();
    }
    document = std::make_shared<const nlohmann::json>(std::move(object));
    value = document.get();
}

Json::Json(std::shared_ptr<const nlohmann::json> document, const nlohmann::json* value)
    : document(std::move(document)),
      value(value)
{
}

Json Json::Parse(const std::string& text)
{
    // The parser stops at a NUL byte as at the end of the text, so "{...}" NUL "more" would
    // read as valid. And every later walk of a value (copies, comparisons, writing it out)
    // recurses once per level: a valid array nested a million levels deep ran the stack out.
    // Both are broken files. Brackets inside strings do not count towards the depth.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (c == '\0') {
            return Json();
        }
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) {
                return Json();
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    // No callback, no exceptions, no comments: a broken file is simply null.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false, false);
    if (parsed.is_discarded()) {
        return Json();
    }
    return Json(std::move(parsed));
}

bool Json::IsNull() const
{
    return value == nullptr || value->is_null();
}
bool Json::IsNumber() const
{
    return value != nullptr && value->is_number();
}
bool Json::IsBool() const
{
    return value != nullptr && value->is_boolean();
}
bool Json::IsString() const
{
    return value != nullptr && value->is_string();
}
bool Json::IsArray() const
{
    return value != nullptr && value->is_array();
}
bool Json::IsObject() const
{
    return value != nullptr && value->is_object();
}

double Json::NumberValue() const
{
    return IsNumber() ? value->get<double>() : 0.0;
}

int Json::IntValue() const
{
    if (!IsNumber()) {
        return 0;
    }
    // Converting a double outside the int range is undefined; data files may hold anything.
    const double number = std::trunc(value->get<double>());
    if (number >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (number <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(number);
}

bool Json::BoolValue() const
{
    return IsBool() ? value->get<bool>() : false;
}

const std::string& Json::StringValue() const
{
    return IsString() ? value->get_ref<const std::string&>() : EmptyString();
}

std::vector<Json> Json::ArrayItems() const
{
    std::vector<Json> items;
    if (IsArray()) {
        items.reserve(value->size());
        for (const nlohmann::json& item : *value) {
            items.push_back(Json(document, &item));
        }
    }
    return items;
}

Json::Object Json::ObjectItems() const
{
    Object members;
    if (IsObject()) {
        for (auto it = value->begin(); it != value->end(); ++it) {
            members.emplace(it.key(), Json(document, &it.value()));
        }
    }
    return members;
}

size_t Json::ArraySize() const
{
    return IsArray() ? value->size() : 0;
}

bool Json::ReadVector3(Vector3& out) const
{
    if (ArraySize() != 3) {
        return false;
    }
    const Json& self = *this;
    out = Vector3(static_cast<float>(self[0].NumberValue()), static_cast<float>(self[1].NumberValue()),
                  static_cast<float>(self[2].NumberValue()));
    return true;
}

Json Json::operator[](const std::string& key) const
{
    if (listeningLog != nullptr && value != nullptr && value == listeningLog->watched) {
        listeningLog->keys.insert(key);
    }
    if (!IsObject()) {
        return Json();
    }
    // find, never operator[]: the const one is undefined for a missing key.
    auto found = value->find(key);
    if (found == value->end()) {
        return Json();
    }
    return Json(document, &*found);
}

Json Json::operator[](size_t index) const
{
    if (!IsArray() || index >= value->size()) {
        return Json();
    }
    return Json(document, &(*value)[index]);
}

const nlohmann::json& Json::Raw() const
{
    return value != nullptr ? *value : NullValue();
}

std::string Json::Dump() const
{
    // Replace invalid UTF-8 rather than throw on it.
    return Raw().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json Json::Number(float value)
{
    if (!std::isfinite(value)) {
        return nullptr;
    }
    // to_chars without a precision writes the shortest text that reads back as the same
    // float, whatever the locale; as a double that text is what the writer prints.
    char buffer[64];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    double shortest = value;
    std::from_chars(buffer, written.ptr, shortest);
    return shortest;
}

nlohmann::json Json::Array(const Vector3& value)
{
    return nlohmann::json::array({Number(value.x), Number(value.y), Number(value.z)});
}
