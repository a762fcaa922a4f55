#pragma once
// The bank account a withdrawal needs on file: the body of "BankAccountSetting" for `token`, as the
// bank settings screen sends it.
#include <nlohmann/json.hpp>

#include <string>

namespace devserver::test {

inline nlohmann::json bankAccountOf(const std::string& token)
{
    return {{"token", token},      {"bank_name", "招商银行"}, {"bank_username", "测试"}, {"bank_card_no", "6225880212345678"},
            {"bank_city", "上海"}, {"branch_bank", "徐汇支行"}};
}

} // namespace devserver::test
