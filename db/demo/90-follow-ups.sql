-- Once a topographic survey has been registered, the program asks what to do with it: print it, mail it, or both.
update work_kinds set wk_ini = 'after_actions=print,mail' where wk_id = 2;
