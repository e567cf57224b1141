/*
 * Holds the type names and hands them out by reference, without a copy.
 */
#include "host/db/type_list_source.h"

namespace db {

CTypeListSource::CTypeListSource() = default;
CTypeListSource::~CTypeListSource() = default;

const std::vector<std::string>& CTypeListSource::TypeListGet() const { return types_; }

}  // namespace db
