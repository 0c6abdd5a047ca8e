/*
 * Forks a child that raises a segmentation fault with the handler installed, and reads what it
 * prints through a pipe.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/AccessViolation.h"

namespace
{

TEST(AccessViolationTest, ASegmentationFaultPrintsItsSignalAndEndsTheProcess)
{
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        dup2(pipeEnds[1], STDOUT_FILENO);
        Vantri::InstallAccessViolationHandler();
        std::raise(SIGSEGV);
        _exit(0); // never reached: the handler ends the process
    }
    // The parent must close its own write end, or read would never see the end of the output and
    // the loop would hang.
    close(pipeEnds[1]);
    std::string output;
    char buffer[64];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    {
        output.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(output.rfind("Signal 11", 0), 0u) << output;
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
}

} // namespace
