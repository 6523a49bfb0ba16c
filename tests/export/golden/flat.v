module VSRC (P, N);
inout P;
inout N;
endmodule

module RES (\1 , \2 );
inout \1 ;
inout \2 ;
endmodule

module CAP (\1 , \2 );
inout \1 ;
inout \2 ;
endmodule

module \7400  (A_A, B_A, Y_A, A_B, B_B, Y_B, A_C, B_C, Y_C, A_D, B_D, Y_D);
input A_A;
input B_A;
output Y_A;
input A_B;
input B_B;
output Y_B;
input A_C;
input B_C;
output Y_C;
input A_D;
input B_D;
output Y_D;
endmodule


module board_flat();


wire \0 ;
wire IN;
wire NY;
wire OUT;
VSRC V1(.P(IN), .N(\0 )
);
RES R1(.\1 (IN), .\2 (OUT)
);
RES R2(.\1 (OUT), .\2 (\0 )
);
CAP C1(.\1 (OUT), .\2 (\0 )
);
\7400  IC1(.A_A(IN), .B_A(OUT), .Y_A(NY), .A_B(NY)
);
endmodule
