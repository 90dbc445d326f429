#pragma once
// The parsed form of an expression (internal to Expression.cpp and ExpressionNodes.cpp).

#include <memory>
#include <string>
#include <vector>

#include "Platform/Reporting/Expression.h"

namespace Reporting::detail {

struct Node {
    virtual ~Node() = default;
    virtual Value eval(const Scope& scope) const = 0;
    virtual void collect(std::vector<Reference>&) const {}
};
using NodePtr = std::unique_ptr<Node>;

enum class BinaryOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Add, Subtract, Multiply, Divide, Join, And, Or };

NodePtr makeLiteral(Value value);
NodePtr makeReference(Reference reference);
NodePtr makeNot(NodePtr operand);
NodePtr makeNegate(NodePtr operand);
NodePtr makeBinary(BinaryOp op, NodePtr left, NodePtr right);
NodePtr makeBetween(NodePtr value, NodePtr low, NodePtr high);
NodePtr makeIf(NodePtr condition, NodePtr then, NodePtr otherwise);
// Throws ReportError for an unknown function or a wrong number of arguments.
NodePtr makeCall(const std::string& name, std::vector<NodePtr> args);

}  // namespace Reporting::detail
