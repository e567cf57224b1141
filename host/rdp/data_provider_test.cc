/*
 * Checks the provider through registration and calls by name, with small lambdas as data sources.
 * Each test builds its own provider, so no registration carries over. Two tests start from a
 * filled value list, which shows whether a call appends to it or leaves it alone.
 */
#include "host/rdp/data_provider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A data source that appends `text` and reports the parameter "p" as its error text.
rdp::DataSource Appending(std::string text) {
  // The lambda keeps its own copy of the text, because it is called after this function has
  // returned.
  return [text](const rdp::ParameterMap& parameters, std::vector<std::string>* values,
                std::string* error) {
    values->push_back(text);
    auto p = parameters.find("p");
    if (p != parameters.end()) *error = p->second;
    return true;
  };
}

TEST(DataProvider, KeepsRegistrationsInOrderAndCallsByName) {
  rdp::CDataProvider provider;
  EXPECT_TRUE(provider.RegisterDataSource("get_b", Appending("b")));
  EXPECT_TRUE(provider.RegisterDataSource("get_a", Appending("a")));
  // "get_b" was registered before "get_a", so a list sorted by name would fail here.
  EXPECT_EQ(provider.NameListGet(), (std::vector<std::string>{"get_b", "get_a"}));

  std::vector<std::string> values{"kept"};
  std::string error;
  EXPECT_TRUE(provider.CallDataSource("get_a", {{"p", "seen"}}, &values, &error));
  EXPECT_EQ(values, (std::vector<std::string>{"kept", "a"}));
  EXPECT_EQ(error, "seen");
}

TEST(DataProvider, KeepsTheFirstSourceOfARepeatedName) {
  rdp::CDataProvider provider;
  EXPECT_TRUE(provider.RegisterDataSource("get_x", Appending("first")));
  EXPECT_FALSE(provider.RegisterDataSource("get_x", Appending("second")));
  EXPECT_EQ(provider.NameListGet(), std::vector<std::string>{"get_x"});
  std::vector<std::string> values;
  std::string error;
  EXPECT_TRUE(provider.CallDataSource("get_x", {}, &values, &error));
  // A refused registration must leave the bound source in place, not merely keep the name list
  // short.
  EXPECT_EQ(values, std::vector<std::string>{"first"});
}

TEST(DataProvider, UnknownNameFailsNamingIt) {
  rdp::CDataProvider provider;
  provider.RegisterDataSource("get_x", Appending("x"));
  std::vector<std::string> values{"kept"};
  std::string error;
  // Names are matched exactly, so a capital X is enough to make this one unknown.
  EXPECT_FALSE(provider.CallDataSource("get_X", {}, &values, &error));
  EXPECT_EQ(error, "Unknown data source \"get_X\"");
  EXPECT_EQ(values, std::vector<std::string>{"kept"});
}

TEST(DataProvider, ExceptionsFromASourcePassThrough) {
  rdp::CDataProvider provider;
  provider.RegisterDataSource(
      "get_x", [](const rdp::ParameterMap&, std::vector<std::string>*, std::string*) -> bool {
        throw std::length_error("x");
      });
  std::vector<std::string> values;
  std::string error;
  // A provider that turned the exception into a false result would fail here.
  EXPECT_THROW(provider.CallDataSource("get_x", {}, &values, &error), std::length_error);
}

}  // namespace
