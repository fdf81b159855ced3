#pragma once
// The component enumeration the tool relies on: given a category identifier
// (text form with braces), the display names of the components registered in
// that category, in the registry's order. A failure is thrown as any
// std::exception.

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace filterlist {

class IComponentEnumerator {
  public:
    virtual ~IComponentEnumerator() = default;
    virtual std::vector<QString> Enumerate(const QString& categoryIdentifier) = 0;
};

// Makes a new enumeration object; the tool asks for one on every refresh.
using EnumeratorFactory = std::function<std::unique_ptr<IComponentEnumerator>()>;

}  // namespace filterlist
