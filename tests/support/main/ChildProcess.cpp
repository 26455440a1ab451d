/*
 * Starts a program by fork and exec and reduces its end to one number. A started child has to be
 * waited for, or it stays behind as a zombie.
 */
#include "support/main/ChildProcess.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

int StartChild(const QString& program, const QStringList& arguments, int input, int output, int errors,
               unsigned limitSeconds)
{
    QByteArrayList words{program.toUtf8()};
    for (const QString& argument : arguments)
        words += argument.toUtf8();
    // Built before the fork, so the child need not allocate. The pointers lead into `words`, which
    // must not change afterwards.
    std::vector<char*> pointers;
    for (QByteArray& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);

    const int process = fork();
    if (process < 0)
        throw std::runtime_error("no process can be started");
    if (process > 0)
        return process;
    dup2(input, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(errors, STDERR_FILENO);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    alarm(limitSeconds);
    execvp(pointers[0], pointers.data());
    // Reached only when execvp fails. Dying by a signal makes WaitForChild return -1, which no
    // exit code of a program can be.
    raise(SIGKILL);
    _exit(EXIT_FAILURE);
}

int WaitForChild(int process)
{
    int status = 0;
    return TEMP_FAILURE_RETRY(waitpid(process, &status, 0)) == process && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
