#pragma once
// The apps on the device that a screen hands a person over to, and their answers as the shell's
// other side gives them (shell/OtherSide.h): the messenger app's sign-in, share and payment, the QQ
// login app's sign-in, and the wallet app's payment, each reported to the service by the pay apps'
// provider first. A walk puts both sign-in apps on the device as it opens a screen (or leaves them
// off, as the input chooses), and after each tap answers what an app was handed.
#include "screen/FormAnswers.h"

namespace fuzz {

class OutsideApps {
public:
    /// The messenger's sign-in code for an identity no account is bound to, and the QQ identity
    /// the login app approves: the stand-in service asks such a person to bind a phone and sign up.
    static constexpr char kMessengerCode[] = "wechat-new";
    static constexpr char kQQOpenId[] = "qq-openid-walk";

    /// Puts the messenger and the QQ login app on the device, or not.
    static void install(bool installed);
    /// Answers what an outside app was handed, as `answers` choose; whether one was.
    static bool answerHandedOver(FormAnswers& answers);
};

} // namespace fuzz
