#pragma once
// A sound's name, held as a pointer to one kept copy of each name: copying a clip (every enemy's
// death sound takes its template's) copies a pointer instead of allocating a string.
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

class ClipName {
public:
    ClipName() : text_(&Kept("")) {}
    ClipName(std::string_view name) : text_(&Kept(name)) {}
    ClipName(const std::string& name) : ClipName(std::string_view(name)) {}
    ClipName(const char* name) : ClipName(std::string_view(name)) {}

    const std::string& str() const { return *text_; }
    operator const std::string&() const { return *text_; }
    bool empty() const { return text_->empty(); }

    // One kept copy per name, so equal names are equal pointers.
    friend bool operator==(const ClipName& a, const ClipName& b) { return a.text_ == b.text_; }
    friend bool operator==(const ClipName& a, const std::string& b) { return *a.text_ == b; }
    friend bool operator==(const ClipName& a, std::string_view b) { return *a.text_ == b; }
    friend bool operator==(const ClipName& a, const char* b) { return *a.text_ == b; }
    friend std::ostream& operator<<(std::ostream& out, const ClipName& name) { return out << *name.text_; }

private:
    // Never destroyed: clips held by statics may be copied at exit.
    static const std::string& Kept(std::string_view name);
    const std::string* text_;
};

}  // namespace engine
