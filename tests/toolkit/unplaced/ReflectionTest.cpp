/*
 * Checks the attribute constructors and the lookup of methods by attribute, on type descriptions
 * built by hand. Panel is registered first, Dialog then names it as its base, and AttributeReader
 * walks that chain. The searches differ in strictness: ReadMethods accepts derived attributes,
 * while GetMethodAttribute wants the exact kind. The registry is shared by the process, so both
 * descriptions stay after the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/unplaced/AttributeReader.h"

namespace {

// A kind derived from the button attribute, to tell "of that kind or derived" from "exactly".
struct DangerButtonAttribute : ButtonAttribute {
    using ButtonAttribute::ButtonAttribute;
};

// These two stay empty because only their typeid matters, as the key of a description.
struct Panel {};
struct Dialog : Panel {};

std::vector<std::string> Names(const std::vector<const Reflection::MethodInfo*>& methods) {
    std::vector<std::string> names;
    for (const auto* m : methods) names.push_back(m->name);
    return names;
}

}  // namespace

TEST(Attributes, ConstructorsSetTheirFields) {
    EXPECT_EQ(ButtonAttribute().order, 100);
    EXPECT_EQ(ButtonAttribute("Go").label, "Go");
    EXPECT_EQ(ButtonAttribute(7).order, 7);
    EXPECT_TRUE(ButtonAttribute(7).label.empty());
    const ButtonAttribute both("Go", 3);
    EXPECT_EQ(both.label, "Go");
    EXPECT_EQ(both.order, 3);
    EXPECT_TRUE(MinMaxSliderAttribute(1, 5).isInt);
    // The argument type picks the constructor, and that choice is what isInt records.
    EXPECT_FALSE(MinMaxSliderAttribute(1.0f, 5.0f).isInt);
    EXPECT_FLOAT_EQ(MinMaxSliderAttribute(1, 5).max, 5.0f);
}

TEST(AttributeReader, FindsMethodsByKindIncludingInheritedOnes) {
    // Register hands back a const reference, and the cast lets the test fill in the registered
    // entry itself, to which Dialog will point.
    auto& panel = const_cast<Reflection::TypeInfo&>(Reflection::Register(typeid(Panel), {"Panel", nullptr, {}, {}, {}}));
    panel.methods.push_back({"Open", {std::make_shared<ButtonAttribute>("Open")}, nullptr, {}});
    panel.methods.push_back({"Close", {}, nullptr, {}});
    // Taken after both methods are in place, since a further push_back could move the vector's
    // elements and leave this pointer dangling. Adding an attribute to the method on the next line
    // does not move it.
    const Reflection::MethodInfo* baseClose = &panel.methods[1];
    panel.methods[1].attributes.push_back(std::make_shared<DangerButtonAttribute>("Close", 1));

    Reflection::TypeInfo dialog{"Dialog", &panel, {}, {}, {}};
    // An override without attributes of its own inherits the base method's.
    dialog.methods.push_back({"Close", {}, baseClose, {}});
    dialog.methods.push_back({"Slide", {std::make_shared<MinMaxSliderAttribute>(0, 1)}, nullptr, {}});
    const Reflection::TypeInfo& d = Reflection::Register(typeid(Dialog), std::move(dialog));

    // The type's own methods come before inherited ones. Close is listed once although both types
    // have it, and its derived attribute counts as a button here.
    EXPECT_EQ(Names(AttributeReader::ReadMethods<ButtonAttribute>(d)),
              (std::vector<std::string>{"Close", "Open"}));
    EXPECT_EQ(Names(AttributeReader::ReadMethods<DangerButtonAttribute>(d)), (std::vector<std::string>{"Close"}));
    EXPECT_EQ(Names(AttributeReader::ReadMethods<MinMaxSliderAttribute>(*Reflection::Of<Dialog>())),
              (std::vector<std::string>{"Slide"}));

    const Reflection::MethodInfo& close = d.methods[0];
    // Exactly the kind asked for: a derived attribute does not count.
    EXPECT_EQ(AttributeReader::GetMethodAttribute<ButtonAttribute>(close), nullptr);
    const auto* danger = AttributeReader::GetMethodAttribute<DangerButtonAttribute>(close);
    ASSERT_NE(danger, nullptr);
    EXPECT_EQ(danger->order, 1);
    EXPECT_EQ(AttributeReader::GetMethodAttribute<ButtonAttribute>(panel.methods[0])->label, "Open");
    EXPECT_EQ(Reflection::Of<int>(), nullptr);
}
