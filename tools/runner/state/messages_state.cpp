// messages: the text of every message box shown during the run, in order.
#include "tools/runner/state_json.h"

namespace {

void WriteMessages(const StateContext& context, json::Object& state) {
  json::Array messages;
  for (const std::string& text : context.messages) messages.AddString(text);
  state.Add("messages", messages);
}

const bool kRegistered = RegisterStateGroup(90, "messages", &WriteMessages);

}  // namespace
